#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that run queued jobs in the order they were queued. Stopping drops the jobs not yet
// started and waits for the running ones to finish.
class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool(); // Stop()
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Ignored once stopping has begun.
    void Enqueue(std::function<void()> job);
    void Stop();

    [[nodiscard]] std::size_t ThreadCount() const { return _threads.size(); }

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace platform
