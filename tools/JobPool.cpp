/*
 * Hands out jobs by one shared atomic counter to the calling thread and its helpers, and keeps the
 * first exception under a mutex until all of them have joined.
 */
#include "JobPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace tools {

void RunJobs(const std::vector<std::function<void()>>& jobs, unsigned threadCount) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    // The caller is a worker too: 3 jobs with threadCount 8 start 2 threads, and a threadCount of
    // 0 runs everything here.
    const unsigned count = std::max(1u, std::min<unsigned>(threadCount, unsigned(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace tools
