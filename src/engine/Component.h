#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/MethodKey.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class RectTransform;

// The base of every behaviour on a game object. Game components derive from it (directly or
// through the game's own bases), override the hooks they need and keep scene references in
// engine::Ref fields. A component is copied by its ordinary copy constructor when its object is
// cloned, so keep fields copyable; runtime-only state is reset by the hooks anyway.
class Component : public Object {
public:
    ~Component() override;

    // Creation hook: once, when the object is first active in the hierarchy — after the whole scene
    // is built at a load, inside Instantiate or AddComponent at run time. Every field and reference
    // of the scene is set by then; other components' Awake may not have run yet.
    virtual void Awake() {}
    // Each time the component becomes enabled with its object active in the hierarchy; the first
    // time right after Awake.
    virtual void OnEnable() {}
    // First-activation hook: once, in the frame after activation, just before the first Update;
    // every Awake of the scene has run by then.
    virtual void Start() {}
    // Once per frame (the update phase) while enabled and active in the hierarchy, in creation order. Read
    // Time::deltaTime(); never block here.
    virtual void Update() {}
    // Asked only of a component with an Update of its own, after a frame in which nothing happened
    // (no input, nothing posted, no delayed call, coroutine or tween ran, nothing drawn differently):
    // how long its Update can go without running. 0 (the default) when it needs every frame; the
    // seconds until it next has something to do on its own (a countdown that runs out); kNoOwnWork
    // when it only reacts to what input, delayed calls and other hooks change. The window sleeps
    // until the soonest answer, input or work posted from another thread. Must not change anything.
    static constexpr double kNoOwnWork = std::numeric_limits<double>::infinity();
    [[nodiscard]] virtual double SecondsUntilOwnWork() const { return 0; }
    // When the component stops being enabled and active: disabled, its object deactivated (its
    // coroutines are stopped then), or just before it is destroyed.
    virtual void OnDisable() {}
    // Once, when the component is destroyed, and only if its Awake ran. Objects destroyed in the
    // same call may already read as null.
    virtual void OnDestroy() {}

    [[nodiscard]] GameObject* gameObject() const { return _gameObject; }
    [[nodiscard]] RectTransform* transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy: the state in which it gets updates and events.
    [[nodiscard]] bool isActiveAndEnabled() const { return _live; }
    // Engine roles of this component's type (see ComponentKinds.h).
    [[nodiscard]] std::uint32_t kinds() const { return _kinds; }

    // The first component of type T on the same object (defined in GameObject.h).
    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Delayed call of one of this component's own member functions, `seconds` of game time from
    // now (0: the next frame). It fires even while the object is hidden and is dropped if the
    // object is destroyed first.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Component, T>, "Invoke names a member function of a component");
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            MethodKey::Of(method), [self, method] { (self->*method)(); }, seconds);
    }
    // A delayed call for effects that step faster than frames come (a fade in 5 ms steps): the
    // delay counts from the due time of the delayed call that schedules it, and a step whose
    // moment has already come runs in the same pass, so the effect keeps its pace at any frame
    // rate. Cancelled and queried like Invoke; plain Invoke is unchanged.
    template <class T>
    void InvokeStep(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Component, T>, "InvokeStep names a member function of a component");
        T* self = static_cast<T*>(this);
        ScheduleInvokeStep(
            MethodKey::Of(method), [self, method] { (self->*method)(); }, seconds);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    [[nodiscard]] bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey::Of(method));
    }
    [[nodiscard]] bool IsInvoking() const;

    // Runs `routine` at once up to its first wait; needs the object active in the hierarchy
    // (otherwise an error is logged and nothing runs). Deactivating the object (or an ancestor)
    // stops it for good; disabling only the component does not.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    Component() = default;
    // Copies the component's settings; its object, life and hook history are new.
    Component(const Component& other);

private:
    friend class Scene;
    friend class ObjectCloner;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

    void ScheduleInvoke(MethodKey method, std::function<void()> call, float seconds);
    void ScheduleInvokeStep(MethodKey method, std::function<void()> call, float seconds);
    void CancelInvokeKey(const MethodKey& method);
    [[nodiscard]] bool IsInvokingKey(const MethodKey& method) const;

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    std::size_t _registryIndex = kNotRegistered;
    std::uint32_t _kinds = 0;
    bool _enabled = true;
    bool _awoken = false;  // Awake has run
    bool _live = false;    // OnEnable has run and OnDisable not since
    bool _started = false; // Start has run
    bool _destroyed = false;
};

} // namespace engine
