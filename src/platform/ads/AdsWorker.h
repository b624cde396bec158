#pragma once
// The thread an ads client reports on. Tasks run in the order they were posted. `Flush` lets the
// caller wait until everything posted so far has run, which is how the clients keep runs
// deterministic while still reporting from a thread of their own. A timed wake-up drives a client
// that follows the real clock.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

class AdsWorker {
public:
    using Clock = std::chrono::steady_clock;

    AdsWorker();
    ~AdsWorker();
    AdsWorker(const AdsWorker&) = delete;
    AdsWorker& operator=(const AdsWorker&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted before the call has run. From the worker itself it returns
    // at once (the caller's task is one of those tasks).
    void Flush();
    // Runs `onWake` on the worker at `when` (or soon after); a later call replaces an earlier
    // wake-up that has not fired yet only if it is sooner.
    void WakeAt(Clock::time_point when, std::function<void()> onWake);
    [[nodiscard]] bool IsWorkerThread() const;
    // Runs what is queued, then ends the thread. Later posts are dropped. Idempotent; never call it
    // from the worker itself.
    void Stop();

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<std::function<void()>> _tasks;
    std::uint64_t _posted = 0;
    std::uint64_t _finished = 0;
    std::optional<Clock::time_point> _wakeAt;
    std::function<void()> _onWake;
    bool _stopping = false;
    bool _exited = false;
    std::thread::id _workerId;
    std::thread _thread;
};

} // namespace platform
