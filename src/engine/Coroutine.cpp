/*
 * Implements how control passes between coroutine frames and who destroys them. A started routine
 * and those it awaits share one CoroutineTask: each wait records the innermost handle there, and a
 * finished child hands control straight back to its parent. Each frame has one owner at a time,
 * either a Coroutine or the NestedAwaiter that took its handle.
 */
#include "engine/Coroutine.h"

#include <exception>
#include <string>

#include "engine/CoroutineScheduler.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    // A failed child does not resume its parent: the whole task is marked done instead, so the
    // code after the parent's co_await never runs.
    if (promise.parent && !promise.failed) {
        return promise.parent;
    }
    if (promise.task != nullptr) {
        promise.task->done = true;
    }
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    failed = true;
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A coroutine stopped on an exception: " + what);
}

void Coroutine::promise_type::Suspend(Handle self, CoroutineWait wait) {
    // A routine that was not started through the scheduler has no task, so its wait is recorded
    // nowhere.
    if (task == nullptr) {
        return;
    }
    task->current = self;
    task->requestFrame = Time::frameCount();
    task->due = Time::timeAsDouble() + wait.seconds;
    task->wait = std::move(wait);
}

std::coroutine_handle<> Coroutine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.parent = parent;
    // The child inherits the task only when awaited, as it may have been created earlier. Its own
    // waits then set task->current to the child, and returning its handle starts it at once.
    promise.task = parent.promise().task;
    return child;
}

// The awaiter lives in the parent's frame, so destroying a waiting root also destroys the chain of
// children below it.
Coroutine::NestedAwaiter::~NestedAwaiter() {
    if (child) {
        child.destroy();
    }
}

Coroutine::NestedAwaiter Coroutine::operator co_await() && noexcept {
    Handle child = _handle;
    // Ownership moves to the awaiter; keeping the handle here would destroy the frame twice.
    _handle = nullptr;
    return NestedAwaiter(child);
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (_handle) {
        _handle.destroy();
    }
}

} // namespace engine
