/*
 * Gives game code its handle on the object tree. Lookups run here on the object's own child and
 * component lists, while creation, reparenting, activation, cloning and destruction are forwarded
 * to the scene of the current Runtime, so a Runtime must be current for those calls. The lists own
 * their entries through unique_ptr; the pointers handed out are plain and do not keep anything
 * alive.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so calls follow whichever Runtime is current.
Scene& CurrentScene() { return Runtime::Current().scene(); }
} // namespace

GameObject::GameObject(Key, std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CurrentScene().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) { CurrentScene().SetActive(*this, active); }

// With three children, 0 to 2 are valid and any other index gives null. Unlike Find, this does not
// check whether the child is being destroyed.
GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)].get();
}

// Follows one child name per path part, so "Panel/Title" looks for Panel among the direct
// children, then Title inside it. The first usable match is final: if two children are called
// Panel and only the second holds Title, the result is null. An empty path also gives null, never
// the object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->_children) {
            if (child->_name == part && child->IsAlive() && !child->_destroying) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    CurrentScene().SetParent(*this, parent, worldPositionStays);
}

// Searches the parent's children, or the scene's roots for an object without a parent, so the cost
// grows with the number of siblings. Gives -1 if the object is not in that list.
int GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent == nullptr ? Runtime::Current().scene().roots() : _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) { CurrentScene().SetSiblingIndex(*this, index); }
// A number far above any real sibling count asks for the last place without counting first.
void GameObject::SetAsLastSibling() { CurrentScene().SetSiblingIndex(*this, 1 << 30); }
void GameObject::SetAsFirstSibling() { CurrentScene().SetSiblingIndex(*this, 0); }

// An object counts as a child of itself. A null ancestor gives false, since the loop ends before
// null is compared.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p != nullptr; p = p->_parent) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) {
        return nullptr;
    }
    return _components[static_cast<std::size_t>(index)].get();
}

// Only the root's flag counts, so moving an object under another root can change the answer.
bool GameObject::IsDontDestroyOnLoad() const {
    const GameObject* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_dontDestroyOnLoad;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint32_t kinds) {
    // Must come before the move below, which leaves this pointer empty. The component must not be
    // null.
    component->_cloner = cloner;
    CurrentScene().Attach(*this, std::move(component), kinds);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    if (original == nullptr || !original->IsAlive()) {
        Log::Error("Instantiate was given no object to copy");
        return nullptr;
    }
    return CurrentScene().Clone(*original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, RectTransform* parent) {
    return Instantiate(original, ParentObjectOf(parent));
}

// Copies the component's whole object, not the component alone. Clone receives the original and
// the address of copy, through which the matching component comes back; if that is not filled in,
// the result stays null.
Component* InstantiateComponent(const Component* original, GameObject* parent) {
    if (original == nullptr || !original->IsAlive() || original->gameObject() == nullptr) {
        Log::Error("Instantiate was given no component to copy");
        return nullptr;
    }
    Component* copy = nullptr;
    CurrentScene().Clone(*original->gameObject(), parent, original, &copy);
    return copy;
}

// Lets a null RectTransform mean "no parent" in the Instantiate overload above.
GameObject* ParentObjectOf(RectTransform* parent) { return parent == nullptr ? nullptr : parent->gameObject(); }

// Null is ignored here and in the functions below, so callers can pass a reference that may
// already be empty.
void Destroy(GameObject* object) {
    if (object != nullptr) {
        CurrentScene().Destroy(*object);
    }
}

void Destroy(Component* component) {
    if (component != nullptr) {
        CurrentScene().Destroy(*component);
    }
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        CurrentScene().DestroyImmediate(*object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        CurrentScene().DestroyImmediate(*component);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) {
        CurrentScene().DontDestroyOnLoad(*object);
    }
}

} // namespace engine
