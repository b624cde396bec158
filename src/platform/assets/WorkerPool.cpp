/*
 * Runs queued jobs on a fixed set of threads that share one queue, one mutex and a stop flag. Each
 * thread sleeps until there is a job or the pool stops.
 */
#include "platform/assets/WorkerPool.h"

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool(int threadCount) {
    const int count = std::max(threadCount, 1);
    _threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _threads.emplace_back([this] { Run(); });
    }
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    dropped.clear(); // outside the lock: a job's captures may take locks of their own when destroyed
    for (std::thread& thread : _threads) {
        // Already joined threads are skipped, so the destructor can call Stop again after an
        // explicit Stop.
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Tested before the queue, so stopping wins over waiting jobs.
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so jobs can overlap and may call Enqueue themselves.
        job();
    }
}

} // namespace platform
