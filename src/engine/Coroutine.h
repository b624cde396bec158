#pragma once
// Frame-spanning routines. A component member function returning engine::Coroutine may
// co_await NextFrame{}, WaitForSeconds{s}, WaitForEndOfFrame{}, WaitUntil{predicate} or another
// Coroutine (which then runs to its end inside this one). Started with StartCoroutine, it runs at
// once up to its first wait; the frame resumes it afterwards (in the coroutine phase, or the end-of-frame phase for the
// end of the frame). It stops for good when its object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct CoroutineTask;

enum class CoroutineWaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

struct CoroutineWait {
    CoroutineWaitKind kind = CoroutineWaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
};

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineTask* task = nullptr;  // the started routine this frame belongs to
        std::coroutine_handle<> parent; // set when awaited by another Coroutine
        bool failed = false;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        // Records what the routine waits for and which frame to resume.
        void Suspend(Handle self, CoroutineWait wait);
    };

    struct NestedAwaiter {
        Handle child;
        [[nodiscard]] bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~NestedAwaiter();
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        explicit NestedAwaiter(Handle handle) : child(handle) {}
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    NestedAwaiter operator co_await() && noexcept;

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }
    [[nodiscard]] bool IsDone() const { return !_handle || _handle.done(); }
    [[nodiscard]] Handle handle() const { return _handle; }

private:
    explicit Coroutine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Resumes in the next frame (the coroutine phase).
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle self) const {
        self.promise().Suspend(self, {CoroutineWaitKind::NextFrame, 0, {}});
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame at which `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds = 0;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle self) const {
        self.promise().Suspend(self, {CoroutineWaitKind::Seconds, static_cast<double>(seconds), {}});
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn (the end-of-frame phase): the screen can be read back then.
struct WaitForEndOfFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle self) const {
        self.promise().Suspend(self, {CoroutineWaitKind::EndOfFrame, 0, {}});
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `predicate` answers true (asked once a frame).
struct WaitUntil {
    std::function<bool()> predicate;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle self) const {
        self.promise().Suspend(self, {CoroutineWaitKind::Until, 0, predicate});
    }
    void await_resume() const noexcept {}
};

// Names a started routine, for StopCoroutine. Empty when the routine could not be started.
struct CoroutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool IsValid() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

} // namespace engine
