/*
 * Keeps the tree of objects and runs the hooks of their components as the tree changes. Reconcile
 * compares what a component should be with its _awoken and _live flags and calls the hooks that
 * are due; Refresh carries an activation change down a subtree to it. The registry holds
 * components by raw pointer in registration order, and a destroyed one leaves a null slot. Destroy
 * queues, FlushDestroys passes the queue to DestroyImmediate, which runs the last hooks and parks
 * the memory, and FreeDestroyed releases it and packs the registry.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/CloneContext.h"
#include "engine/Component.h"
#include "engine/ComponentKinds.h"
#include "engine/CoroutineScheduler.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/ObjectCloner.h"
#include "engine/RectTransform.h"

namespace engine {

Scene::Scene(CoroutineScheduler& coroutines) : _coroutines(coroutines) {}

// The teardown still runs hooks and stops coroutines, so the scheduler passed in must outlive the
// scene.
Scene::~Scene() { DestroyAll(); }

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* parent) {
    return parent == nullptr ? _roots : parent->_children;
}

void Scene::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
    GuardedLazy(
        [&] {
            const GameObject* object = component.gameObject();
            return std::string(hookName) + " of '" + (object == nullptr ? std::string("?") : object->name()) + "'";
        },
        [&] { (component.*hook)(); });
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* raw = object.get();
    auto transform = std::make_unique<RectTransform>();
    transform->_gameObject = raw;
    transform->_cloner = &detail::CloneAs<RectTransform>;
    transform->_kinds = kKindTransform;
    raw->_transform = transform.get();
    raw->_kinds = kKindTransform;
    raw->_components.push_back(std::move(transform));
    raw->_parent = parent;
    // The object has only its transform so far, which has no hooks, so the parent's state is taken
    // over without a Refresh.
    raw->_activeInHierarchy = parent == nullptr || parent->_activeInHierarchy;
    SiblingsOf(parent).push_back(std::move(object));
    return raw;
}

void Scene::Register(Component& component) {
    if ((component._kinds & kKindTransform) != 0) {
        return; // transforms have no hooks
    }
    component._registryIndex = _registry.size();
    _registry.push_back(&component);
}

void Scene::Attach(GameObject& object, std::unique_ptr<Component> component, std::uint32_t kinds) {
    Component& raw = *component;
    raw._gameObject = &object;
    raw._kinds = kinds;
    object._kinds |= kinds;
    object._components.push_back(std::move(component));
    // Both calls test the kinds set above, so they come last. Awake and OnEnable may run before
    // Attach returns.
    Register(raw);
    Reconcile(raw);
}

// Brings one component in line with its object and its enabled flag; with nothing changed it runs
// no hook. Awake needs only an active object, so a disabled component on one gets Awake but not
// OnEnable, while on an inactive object it gets neither.
void Scene::Reconcile(Component& component) {
    if (_holdHooks > 0 || component._destroyed || (component._kinds & kKindTransform) != 0) {
        return;
    }
    GameObject& object = *component._gameObject;
    if (object._activeInHierarchy && !component._awoken) {
        // Set before the hook, here and below, so a hook that leads back here is not run twice.
        component._awoken = true;
        CallHook(component, &Component::Awake, "Awake");
        if (component._destroyed) {
            return;
        }
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    const bool wanted = object._activeInHierarchy && component._enabled && !component._destroyed;
    if (wanted && !component._live) {
        component._live = true;
        CallHook(component, &Component::OnEnable, "OnEnable");
    } else if (!wanted && component._live) {
        component._live = false;
        CallHook(component, &Component::OnDisable, "OnDisable");
    }
}

void Scene::Refresh(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf && !object._destroying;
    if (active == object._activeInHierarchy) {
        return; // nothing below changes either
    }
    object._activeInHierarchy = active;
    // Routines are stopped before any OnDisable runs. SetEnabled does not pass through here, so
    // disabling a component does not stop them.
    if (!active) {
        for (const auto& component : object._components) {
            _coroutines.StopAll(*component);
        }
    }
    // Hooks may change the hierarchy under us: walk by index, and stop if a hook flipped this
    // object again (the inner change has then brought the subtree up to date).
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Reconcile(*object._components[i]);
        if (object._activeInHierarchy != active) {
            return;
        }
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        Refresh(*object._children[i], active);
        if (object._activeInHierarchy != active) {
            return;
        }
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active || !object.IsAlive()) {
        return;
    }
    // Kept even under an inactive parent: Refresh then finds nothing to change, and the flag
    // counts once the parent is activated.
    object._activeSelf = active;
    Refresh(object, object._parent == nullptr || object._parent->_activeInHierarchy);
}

void Scene::SetEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled) {
        return;
    }
    component._enabled = enabled;
    Reconcile(component);
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& siblings = SiblingsOf(object._parent);
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
    if (found == siblings.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

void Scene::SetParent(GameObject& child, GameObject* parent, bool worldPositionStays) {
    if (parent == child._parent || !child.IsAlive()) {
        return;
    }
    // The walk starts at the new parent itself, so making an object its own child is refused too.
    for (const GameObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == &child) {
            Log::Error("Cannot make '" + child.name() + "' a child of its own descendant '" + parent->name() + "'");
            return;
        }
    }
    RectTransform& transform = *child._transform;
    const Vector3 position = transform.position();
    const float rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();
    std::unique_ptr<GameObject> owned = Detach(child);
    if (!owned) {
        return;
    }
    child._parent = parent;
    SiblingsOf(parent).push_back(std::move(owned));
    if (worldPositionStays) {
        const Vector3 parentScale = parent == nullptr ? Vector3::one() : parent->_transform->lossyScale();
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. A parent scale of 0
        // leaves the value undivided.
        auto ratio = [](float value, float by) { return by == 0 ? value : value / by; };
        transform.localScale = {ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y),
                                ratio(scale.z, parentScale.z)};
        transform.SetRotation(rotation);
        transform.SetPosition(position);
    }
    Refresh(child, parent == nullptr || parent->_activeInHierarchy);
}

void Scene::SetSiblingIndex(GameObject& object, int index) {
    auto& siblings = SiblingsOf(object._parent);
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) {
        return;
    }
    // Clamped after the removal: of four siblings three remain, so index 10 becomes 3 and the
    // object goes last, while a negative index puts it first.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

GameObject* Scene::Clone(const GameObject& original, GameObject* parent, const Component* wanted,
                         Component** wantedCopy) {
    std::vector<Component*> created;
    std::unique_ptr<GameObject> copy;
    {
        CloneContext context;
        copy = ObjectCloner::CopyTree(original, created);
        context.RemapReferences();
        if (wanted != nullptr && wantedCopy != nullptr) {
            *wantedCopy = static_cast<Component*>(context.CopyOf(wanted));
        }
    }
    copy->_name = original._name + "(Clone)";
    GameObject* raw = copy.get();
    raw->_parent = parent;
    SiblingsOf(parent).push_back(std::move(copy));
    // All copies are registered before Refresh can run a hook, so a hook that destroys one of them
    // finds its registry slot to clear.
    for (Component* component : created) {
        Register(*component);
    }
    Refresh(*raw, parent == nullptr || parent->_activeInHierarchy);
    return raw;
}

// Only marks and queues: the object stays in the tree and its hooks keep running until
// FlushDestroys. _pendingDestroy keeps a second call from queuing it again.
void Scene::Destroy(GameObject& object) {
    if (!object.IsAlive() || object._pendingDestroy || object._destroying) {
        return;
    }
    object._pendingDestroy = true;
    _destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if ((component._kinds & kKindTransform) != 0) {
        Log::Error("The RectTransform of '" + component.name() + "' cannot be removed: destroy the object instead");
        return;
    }
    if (!component._destroyed) {
        _componentDestroyQueue.emplace_back(&component);
    }
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object._children) {
        CollectSubtree(*child, out);
    }
}

void Scene::KillComponent(Component& component) {
    component._destroyed = true;
    component.MarkDead();
    if (component._registryIndex != Component::kNotRegistered) {
        // The slot is emptied, not erased, so loops walking the registry by index and the slot
        // numbers of other components stay right.
        _registry[component._registryIndex] = nullptr;
        component._registryIndex = Component::kNotRegistered;
        ++_nullSlots;
    }
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive() || object._destroying) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        // The whole subtree is marked before any hook runs, so destroying one of these objects
        // again returns at once and Refresh cannot make it active.
        o->_destroying = true;
    }
    // The tree leaves the hierarchy first (OnDisable, routines stopped), then says goodbye.
    for (GameObject* o : subtree) {
        if (!o->_activeInHierarchy) {
            continue;
        }
        o->_activeInHierarchy = false;
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& component = *o->_components[i];
            _coroutines.StopAll(component);
            if (component._live) {
                component._live = false;
                CallHook(component, &Component::OnDisable, "OnDisable");
            }
        }
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& component = *o->_components[i];
            // OnDestroy pairs with Awake, so a component that never had its Awake gets none.
            if (component._awoken && !component._destroyed) {
                component._awoken = false;
                CallHook(component, &Component::OnDestroy, "OnDestroy");
            }
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& component : o->_components) {
            KillComponent(*component);
        }
        o->MarkDead();
    }
    // Only the top object is detached; descendants stay owned by their parents. The memory is
    // parked because callers further up may still be using it.
    if (std::unique_ptr<GameObject> owned = Detach(object)) {
        _deadObjects.push_back(std::move(owned));
    }
}

void Scene::DestroyImmediate(Component& component) {
    if ((component._kinds & kKindTransform) != 0) {
        Log::Error("The RectTransform of '" + component.name() + "' cannot be removed: destroy the object instead");
        return;
    }
    if (component._destroyed) {
        return;
    }
    _coroutines.StopAll(component);
    if (component._live) {
        component._live = false;
        CallHook(component, &Component::OnDisable, "OnDisable");
    }
    if (component._awoken) {
        component._awoken = false;
        CallHook(component, &Component::OnDestroy, "OnDestroy");
    }
    KillComponent(component);
    GameObject& object = *component._gameObject;
    auto& list = object._components;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (found != list.end()) {
        _deadComponents.push_back(std::move(*found));
        list.erase(found);
    }
    // Rebuilt from the remaining components, as another one may share a kind bit with the one
    // removed.
    object._kinds = 0;
    for (const auto& c : list) {
        object._kinds |= c->_kinds;
    }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    root->_dontDestroyOnLoad = true;
}

void Scene::Load(const std::function<void()>& builder) {
    // Roots are gathered first because DestroyImmediate erases from _roots. The pointers stay good
    // even if a hook destroys a later root, since its memory is only parked.
    std::vector<GameObject*> doomed;
    for (const auto& root : _roots) {
        if (!root->_dontDestroyOnLoad) {
            doomed.push_back(root.get());
        }
    }
    for (GameObject* root : doomed) {
        DestroyImmediate(*root);
    }
    // A counter, so a load started inside the builder leaves the hooks to the outermost one. It
    // must come down on an exception too, or Reconcile would stay blocked.
    ++_holdHooks;
    try {
        builder();
    } catch (...) {
        --_holdHooks;
        throw;
    }
    --_holdHooks;
    if (_holdHooks == 0) {
        for (std::size_t i = 0; i < _registry.size(); ++i) {
            if (Component* component = _registry[i]) {
                Reconcile(*component);
            }
        }
    }
    FlushDestroys();
}

std::size_t Scene::RunFrameHooks() {
    // Destruction only empties slots, so the indexes below this count stay valid while hooks run;
    // FreeDestroyed, which packs the registry, must not be called from inside these loops.
    const std::size_t count = _registry.size();
    std::size_t started = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _registry[i];
        if (component != nullptr && component->_live && !component->_started) {
            component->_started = true;
            ++started;
            CallHook(*component, &Component::Start, "Start");
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _registry[i];
        // A component enabled by a later one's Start was already passed above; without its own
        // Start it gets no Update until the next frame.
        if (component != nullptr && component->_live && component->_started) {
            CallHook(*component, &Component::Update, "Update");
        }
    }
    return started;
}

double Scene::SecondsUntilOwnWork() const {
    double soonest = Component::kNoOwnWork;
    for (const Component* component : _registry) {
        if (component == nullptr || !component->_live) {
            continue;
        }
        if (!component->_started) {
            return 0;
        }
        if ((component->_kinds & kKindUpdates) != 0) {
            // Overdue work counts as zero: answers of 2.5 and -0.1 seconds give 0, not a negative
            // wait.
            soonest = std::min(soonest, std::max(0.0, component->SecondsUntilOwnWork()));
        }
    }
    return soonest;
}

void Scene::FlushDestroys() {
    // Hooks may queue more destroys. The index loops pick up what is added to the queue being
    // walked, and the outer loop goes round again for components queued while objects were being
    // destroyed.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        for (std::size_t i = 0; i < _componentDestroyQueue.size(); ++i) {
            if (Component* component = _componentDestroyQueue[i].get()) {
                DestroyImmediate(*component);
            }
        }
        _componentDestroyQueue.clear();
        for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
            if (GameObject* object = _destroyQueue[i].get()) {
                DestroyImmediate(*object);
            }
        }
        _destroyQueue.clear();
    }
}

void Scene::FreeDestroyed() {
    {
        // The lists are moved out so that destructors run with the members already empty; anything
        // parked meanwhile goes into a fresh list, not the one being freed.
        std::vector<std::unique_ptr<GameObject>> objects = std::move(_deadObjects);
        std::vector<std::unique_ptr<Component>> components = std::move(_deadComponents);
        _deadObjects.clear();
        _deadComponents.clear();
    }
    if (_nullSlots > 0) {
        std::erase(_registry, nullptr);
        for (std::size_t i = 0; i < _registry.size(); ++i) {
            // Packing shifts slots: from A, null, C the last moves from 2 to 1. With the old
            // number KillComponent would clear the wrong entry.
            _registry[i]->_registryIndex = i;
        }
        _nullSlots = 0;
    }
}

void Scene::DestroyAll() {
    // Walks a copy of the root list, since DestroyImmediate erases from _roots. Objects marked by
    // DontDestroyOnLoad go as well.
    for (GameObject* root : [&] {
             std::vector<GameObject*> all;
             for (const auto& r : _roots) {
                 all.push_back(r.get());
             }
             return all;
         }()) {
        DestroyImmediate(*root);
    }
    FlushDestroys();
    _coroutines.Purge();
    FreeDestroyed();
}

} // namespace engine
