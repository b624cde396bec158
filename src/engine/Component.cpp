/*
 * Hands a component's requests to its game object or to the services of Runtime::Current(): the
 * scene for enabling, one scheduler for delayed calls and another for coroutines. Each call passes
 * the component itself as owner, so the services can find, query or cancel its entries later.
 * Transform and name are read through the owning object and have a fallback while there is none.
 */
#include "engine/Component.h"

#include "engine/CoroutineScheduler.h"
#include "engine/GameObject.h"
#include "engine/InvokeScheduler.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

// Fields left out of this list take their in-class defaults, so a copy of a live component starts
// with no object, no registry index and every hook flag false. A new base field that must survive
// cloning has to be added here.
Component::Component(const Component& other)
    : Object(other), _cloner(other._cloner), _kinds(other._kinds), _enabled(other._enabled) {}

Component::~Component() = default;

RectTransform* Component::transform() const { return _gameObject == nullptr ? nullptr : _gameObject->transform(); }

const std::string& Component::name() const {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return _gameObject == nullptr ? none : _gameObject->name();
}

void Component::SetEnabled(bool enabled) {
    // Without an object only the flag is stored and no scene is involved, so this path works
    // before the component is attached.
    if (_gameObject == nullptr) {
        _enabled = enabled;
        return;
    }
    Runtime::Current().scene().SetEnabled(*this, enabled);
}

void Component::ScheduleInvoke(MethodKey method, std::function<void()> call, float seconds) {
    Runtime::Current().invokes().Schedule(*this, method, std::move(call), static_cast<double>(seconds));
}

void Component::ScheduleInvokeStep(MethodKey method, std::function<void()> call, float seconds) {
    Runtime::Current().invokes().ScheduleStep(*this, method, std::move(call), static_cast<double>(seconds));
}

void Component::CancelInvokeKey(const MethodKey& method) { Runtime::Current().invokes().Cancel(*this, method); }

void Component::CancelInvoke() { Runtime::Current().invokes().CancelAll(*this); }

bool Component::IsInvokingKey(const MethodKey& method) const {
    return Runtime::Current().invokes().IsPending(*this, method);
}

bool Component::IsInvoking() const { return Runtime::Current().invokes().IsPending(*this); }

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return Runtime::Current().coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Runtime::Current().coroutines().Stop(handle); }

void Component::StopAllCoroutines() { Runtime::Current().coroutines().StopAll(*this); }

} // namespace engine
