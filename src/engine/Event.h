#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Guard.h"
#include "engine/Ref.h"

namespace engine {

// A list of listeners, as a button's onClick. Listeners bound to a component's member function
// are part of the scene: they are copied into clones and follow the copy of their component
// there. Plain function listeners belong to whoever added them at run time and are not copied.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event& other) : _bound(other._bound) {}
    Event& operator=(const Event& other) {
        _bound = other._bound;
        _plain.clear();
        return *this;
    }

    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Component, T>, "a bound listener is a member function of a component");
        _bound.push_back({target, [method](Component* c, Args... args) { (static_cast<T*>(c)->*method)(args...); }});
    }
    void AddListener(std::function<void(Args...)> listener) { _plain.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        _bound.clear();
        _plain.clear();
    }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(_bound.size() + _plain.size()); }

    // Bound listeners first, in the order they were added; a destroyed target is skipped.
    void Invoke(Args... args) {
        const std::vector<Bound> bound = _bound;
        const std::vector<std::function<void(Args...)>> plain = _plain;
        for (const Bound& listener : bound) {
            if (Component* target = listener.target.get()) {
                Guarded("an event listener", [&] { listener.call(target, args...); });
            }
        }
        for (const auto& listener : plain) {
            Guarded("an event listener", [&] { listener(args...); });
        }
    }

private:
    struct Bound {
        Ref<Component> target;
        std::function<void(Component*, Args...)> call;
    };
    std::vector<Bound> _bound;
    std::vector<std::function<void(Args...)>> _plain;
};

} // namespace engine
