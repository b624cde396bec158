/*
 * Runs posted tasks one after another on a single thread, with one timed callback between them.
 * Post, WakeAt and Stop change state under `_mutex` and signal `_wake`; Run reacts and signals
 * `_done`, on which Flush waits.
 */
#include "platform/ads/AdsWorker.h"

namespace platform {

// `_thread` is declared last in the class, so the mutex, conditions and queue exist before Run can
// touch them.
AdsWorker::AdsWorker() : _thread([this] { Run(); }) {}

AdsWorker::~AdsWorker() { Stop(); }

void AdsWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _tasks.push_back(std::move(task));
        ++_posted;
    }
    _wake.notify_one();
}

void AdsWorker::Flush() {
    // The running task counts as finished only after it returns, so waiting here from inside it
    // would never end.
    if (IsWorkerThread()) {
        return;
    }
    std::unique_lock lock(_mutex);
    const std::uint64_t target = _posted;
    // Tasks finish in posting order, so a count is enough: with a target of 5, a sixth task does
    // not prolong the wait.
    _done.wait(lock, [&] { return _finished >= target || _exited; });
}

void AdsWorker::WakeAt(Clock::time_point when, std::function<void()> onWake) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        if (!_wakeAt || when < *_wakeAt) {
            _wakeAt = when;
        }
        _onWake = std::move(onWake);
    }
    _wake.notify_one();
}

bool AdsWorker::IsWorkerThread() const {
    std::lock_guard lock(_mutex);
    return std::this_thread::get_id() == _workerId;
}

void AdsWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void AdsWorker::Run() {
    std::unique_lock lock(_mutex);
    _workerId = std::this_thread::get_id();
    for (;;) {
        // Tasks come before the stop check, so Stop drains the queue; a pending wake-up is
        // dropped.
        if (!_tasks.empty()) {
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++_finished;
            _done.notify_all();
            continue;
        }
        if (_stopping) {
            _exited = true;
            _done.notify_all();
            return;
        }
        if (_wakeAt && Clock::now() >= *_wakeAt) {
            _wakeAt.reset();
            std::function<void()> onWake = _onWake;
            lock.unlock();
            if (onWake) {
                onWake();
            }
            lock.lock();
            continue;
        }
        if (_wakeAt) {
            _wake.wait_until(lock, *_wakeAt);
        } else {
            _wake.wait(lock);
        }
    }
}

} // namespace platform
