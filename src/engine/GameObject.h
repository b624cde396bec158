#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentKinds.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Scene;

// A node of the scene: a name, its own active flag, a parent, ordered children and components.
// Every object carries a RectTransform as its first component.
class GameObject final : public Object {
public:
    // Only the scene makes objects; game code calls Create or Instantiate.
    class Key {
        friend class Scene;
        friend class ObjectCloner;
        Key() = default;
    };
    GameObject(Key, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new active object, the last child of `parent` (a root of the scene when none).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    [[nodiscard]] const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    // Active, and so are all its ancestors.
    [[nodiscard]] bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }

    [[nodiscard]] RectTransform* transform() const { return _transform; }
    [[nodiscard]] GameObject* parent() const { return _parent; }
    [[nodiscard]] int childCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] GameObject* GetChild(int index) const;
    // The first direct child of that name; "a/b" walks down through children named a then b.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // Keeps the world position, rotation and scale when asked (the default); otherwise keeps the
    // local layout values, as a clone placed under a parent does.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] bool IsChildOf(const GameObject* ancestor) const;

    // Adds a component; when the object is active, its Awake and OnEnable run inside this call
    // (during a scene load they wait for the end of the load).
    template <class T>
    T* AddComponent();
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object or a descendant, depth first in child order; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object or its nearest ancestor that has one.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] int componentCount() const { return static_cast<int>(_components.size()); }
    [[nodiscard]] Component* GetComponentAt(int index) const;
    [[nodiscard]] bool IsDontDestroyOnLoad() const;
    [[nodiscard]] std::uint32_t kinds() const { return _kinds; }

private:
    friend class Scene;
    friend class ObjectCloner;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint32_t kinds);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    bool _destroying = false;
    bool _dontDestroyOnLoad = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform* _transform = nullptr;
    std::uint32_t _kinds = 0;
};

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}
} // namespace detail

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    if constexpr (std::is_same_v<T, RectTransform>) {
        return _transform;
    } else {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AttachComponent(std::move(component), &detail::CloneAs<T>, KindsOf<T>());
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->_destroyed) {
            found.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject == nullptr ? nullptr : _gameObject->GetComponent<T>();
}

// Scene operations, on the running engine.

// Copies `original` and its whole subtree, with every component's values, as the last child of
// `parent` (a root when none). Refs into the copied subtree point at the copies; others stay.
// The copy keeps the original's own active flag; its Awake hooks run inside this call when it is
// active in the hierarchy. Given a component, answers the matching component of the copy.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, RectTransform* parent);
Component* InstantiateComponent(const Component* original, GameObject* parent);

template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return Instantiate(static_cast<const GameObject*>(original), parent);
    } else {
        static_assert(std::is_base_of_v<Component, T>, "Instantiate copies an object or a component's object");
        return static_cast<T*>(InstantiateComponent(original, parent));
    }
}
template <class T>
T* Instantiate(const T* original, RectTransform* parent);
template <class T>
T* Instantiate(const Ref<T>& original, GameObject* parent = nullptr) {
    return Instantiate<T>(original.get(), parent);
}
template <class T>
T* Instantiate(const Ref<T>& original, RectTransform* parent) {
    return Instantiate<T>(original.get(), parent);
}

// Destroys at the end of the frame, with children; pending delayed calls, routines and tweens of
// the destroyed objects are dropped then.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys now: OnDisable and OnDestroy run inside the call and Refs read as null at once.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root (and so the object) through LoadScene.
void DontDestroyOnLoad(GameObject* object);

[[nodiscard]] GameObject* ParentObjectOf(RectTransform* parent);

template <class T>
T* Instantiate(const T* original, RectTransform* parent) {
    return Instantiate<T>(original, ParentObjectOf(parent));
}

} // namespace engine
