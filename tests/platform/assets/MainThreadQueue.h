#pragma once
// The test's stand-in for the engine's main-thread queue: any thread posts, the test thread runs.

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

class MainThreadQueue {
public:
    void Post(std::function<void()> task) {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
        ++_posted;
    }

    // Runs what is queued now (tasks posted while running wait for the next call); returns how many.
    int RunPending() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(_mutex);
            tasks.swap(_tasks);
        }
        for (auto& task : tasks) {
            task();
        }
        return static_cast<int>(tasks.size());
    }

    // Keeps running posted tasks until `done` holds. The time limit only guards against a hang.
    template <typename Predicate>
    bool RunUntil(Predicate done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (RunPending() == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }

    // Waits, without running anything, until `count` tasks have been posted in all.
    bool WaitForPosted(int count, std::chrono::seconds limit = std::chrono::seconds(20)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (PostedCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    [[nodiscard]] int PostedCount() const {
        std::lock_guard lock(_mutex);
        return _posted;
    }

    [[nodiscard]] auto Poster() {
        return [this](std::function<void()> task) { Post(std::move(task)); };
    }

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _tasks;
    int _posted = 0;
};

} // namespace testing_support
