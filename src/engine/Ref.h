#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// The untyped part of Ref: the target and its life. Copies made while Instantiate runs are
// reported to the clone so they can be remapped to the copied subtree.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    [[nodiscard]] Object* GetObject() const { return (_life && _life->alive) ? _object : nullptr; }
    void Retarget(Object* object);

protected:
    Object* _object = nullptr;
    std::shared_ptr<LifeToken> _life;
};

// A scene reference to a game object or a component, as a field of a component. It reads as null
// once its target is destroyed (never dangles), and inside a clone it points at the copy when its
// target was copied with it. T may be incomplete where the Ref is declared.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                         // NOLINT: a Ref is set to null like a pointer
    Ref(T* target) { Retarget(ToObject(target)); } // NOLINT: a Ref is assigned like a pointer
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
        Retarget(ToObject(static_cast<T*>(other.get())));
    } // NOLINT

    [[nodiscard]] T* get() const {
        Object* object = GetObject();
        return object == nullptr ? nullptr : static_cast<T*>(object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); } // NOLINT: reads like the pointer it stands for

private:
    static Object* ToObject(T* target) { return target == nullptr ? nullptr : static_cast<Object*>(target); }
};

} // namespace engine
