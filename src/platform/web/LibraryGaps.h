#pragma once
// Included before every file of the web build (-include): the parts of C++20 the game uses that
// Emscripten's libc++ (LLVM 13) does not have yet, in the standard's own names, so the game's code
// reads the same in both builds. A libc++ that has them leaves this header empty.

#include <atomic>
#include <chrono>
#include <compare>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 16000

namespace std {

// Three-way comparison of the library's own types, which a defaulted operator<=> needs of its members.
template <class C, class T, class A>
strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    const int order = a.compare(b);
    return order < 0 ? strong_ordering::less : order > 0 ? strong_ordering::greater : strong_ordering::equal;
}
namespace chrono {
template <class R1, class P1, class R2, class P2>
auto operator<=>(const duration<R1, P1>& a, const duration<R2, P2>& b) {
    using Common = common_type_t<duration<R1, P1>, duration<R2, P2>>;
    return Common(a).count() <=> Common(b).count();
}
template <class Clock, class D1, class D2>
auto operator<=>(const time_point<Clock, D1>& a, const time_point<Clock, D2>& b) {
    return a.time_since_epoch() <=> b.time_since_epoch();
}
} // namespace chrono

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

#if _LIBCPP_VERSION < 17000 && !defined(__cpp_lib_jthread)
// What the game asks of a stop: only whether it was requested.
class stop_token {
public:
    stop_token() = default;
    explicit stop_token(shared_ptr<atomic<bool>> requested) : _requested(std::move(requested)) {}
    [[nodiscard]] bool stop_requested() const noexcept { return _requested && _requested->load(); }

private:
    shared_ptr<atomic<bool>> _requested;
};

// A thread that is asked to stop and joined when it goes.
class jthread {
public:
    jthread() noexcept = default;
    template <class F>
    explicit jthread(F&& function) : _requested(make_shared<atomic<bool>>(false)) {
        if constexpr (is_invocable_v<decay_t<F>, stop_token>) {
            _thread = thread(std::forward<F>(function), stop_token(_requested));
        } else {
            _thread = thread(std::forward<F>(function));
        }
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (this != &other) {
            Stop();
            _thread = std::move(other._thread);
            _requested = std::move(other._requested);
        }
        return *this;
    }
    ~jthread() { Stop(); }

    bool request_stop() noexcept {
        if (!_requested) {
            return false;
        }
        return !_requested->exchange(true);
    }
    [[nodiscard]] bool joinable() const noexcept { return _thread.joinable(); }
    void join() { _thread.join(); }
    void detach() { _thread.detach(); }

private:
    void Stop() {
        if (_thread.joinable()) {
            request_stop();
            _thread.join();
        }
    }

    thread _thread;
    shared_ptr<atomic<bool>> _requested;
};
#endif

} // namespace std

#endif
