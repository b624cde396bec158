#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Component;
class CoroutineScheduler;
class GameObject;

// The objects of the running game and their life cycle: creation, activation and the hooks it
// triggers, cloning, destruction and scene loads. Structural changes never free memory while the
// frame might be walking it: destroyed objects leave the hierarchy at once but are freed at the
// frame's end flush.
class Scene {
public:
    explicit Scene(CoroutineScheduler& coroutines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent);
    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint32_t kinds);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void SetParent(GameObject& child, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject& object, int index);

    // Copies `original`'s subtree under `parent`; `wanted` (a component of the subtree) is
    // answered with its copy in `wantedCopy`.
    GameObject* Clone(const GameObject& original, GameObject* parent, const Component* wanted, Component** wantedCopy);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Destroys every root not kept across loads, runs `builder` with hooks held back, then runs
    // the creation hooks of everything the builder made, in creation order.
    void Load(const std::function<void()>& builder);
    [[nodiscard]] bool IsLoading() const { return _holdHooks > 0; }

    // Update-phase helpers: components in creation order (destroyed ones read as null).
    [[nodiscard]] const std::vector<Component*>& components() const { return _registry; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

    // The update phase (FramePhase::Update): Start for components due, then Update, in creation order. Components
    // created during this phase wait for the next frame.
    // Answers how many Start hooks ran.
    std::size_t RunFrameHooks();
    // The soonest SecondsUntilOwnWork of the live components with an Update of their own (0 while
    // one still waits for its Start); infinity when none has any.
    [[nodiscard]] double SecondsUntilOwnWork() const;

    // The destroy phase (FramePhase::Destroy): deferred destroys, then memory of everything destroyed since the last
    // flush.
    void FlushDestroys();
    void FreeDestroyed();
    void DestroyAll();

    static void CallHook(Component& component, void (Component::*hook)(), const char* hookName);

private:
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);
    void Register(Component& component);
    void Reconcile(Component& component);
    void Refresh(GameObject& object, bool parentActive);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void KillComponent(Component& component);

    CoroutineScheduler& _coroutines;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _registry;
    std::size_t _nullSlots = 0;
    int _holdHooks = 0;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<GameObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
};

} // namespace engine
