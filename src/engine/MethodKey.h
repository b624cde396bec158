/*
 * Stores a member function pointer as raw bytes, beside its type and a comparison made for that
 * type. `Of` fills all three, and equality checks the types first, so the stored comparison only
 * reads bytes that hold its own pointer type.
 */
#pragma once

#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Names a member function for delayed calls: Invoke(&Menu::Hide, 1) and CancelInvoke(&Menu::Hide)
// must find each other. Member pointers of different types never compare equal.
class MethodKey {
public:
    template <class M>
    [[nodiscard]] static MethodKey Of(M method) {
        static_assert(std::is_member_function_pointer_v<M>, "a delayed call names a member function");
        static_assert(sizeof(M) <= kStorage, "member function pointer larger than expected");
        MethodKey key;
        key._type = &typeid(M);
        std::memcpy(key._bytes.data(), &method, sizeof(M));
        key._equal = &EqualAs<M>;
        return key;
    }

    // A default-built key has no type and equals nothing, not even itself; the same check keeps a
    // null `_equal` from being called.
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a._type != nullptr && b._type != nullptr && *a._type == *b._type && a._equal(a, b);
    }

private:
    static constexpr std::size_t kStorage = 32;

    // Rebuilds the typed pointers before comparing, because raw bytes may include padding.
    template <class M>
    static bool EqualAs(const MethodKey& a, const MethodKey& b) {
        M ma;
        M mb;
        std::memcpy(&ma, a._bytes.data(), sizeof(M));
        std::memcpy(&mb, b._bytes.data(), sizeof(M));
        return ma == mb;
    }

    const std::type_info* _type = nullptr;
    std::array<unsigned char, kStorage> _bytes{};
    bool (*_equal)(const MethodKey&, const MethodKey&) = nullptr;
};

} // namespace engine
