/*
 * Queues work under a mutex and runs it in batches on whichever thread calls RunPosted.
 */
#include "engine/MainThread.h"

#include <deque>
#include <mutex>

#include "engine/Guard.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::deque<std::function<void()>>& Queue() {
    // Built on first use, so work can be posted even during static initialisation.
    static std::deque<std::function<void()>> queue;
    return queue;
}
std::function<void()>& WakeUp() {
    static std::function<void()> wakeUp;
    return wakeUp;
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(g_mutex);
        Queue().push_back(std::move(work));
        // Copied under the lock but called after it is released, so the callback may use this
        // class without deadlock.
        wakeUp = WakeUp();
    }
    if (wakeUp) {
        wakeUp();
    }
}

void MainThread::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(g_mutex);
    WakeUp() = std::move(wakeUp);
}

std::size_t MainThread::RunPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(Queue());
    }
    // Runs unlocked on a batch already swapped out, so work may post more, which lands in the
    // queue for the next call.
    for (auto& work : batch) {
        Guarded("work posted to the main thread", work);
    }
    return batch.size();
}

std::size_t MainThread::PendingCount() {
    std::lock_guard lock(g_mutex);
    return Queue().size();
}

void MainThread::Clear() {
    // Declared before the lock, so the dropped work is destroyed after the mutex is released.
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(g_mutex);
    dropped.swap(Queue());
}

} // namespace engine
