/*
 * Keeps the started routines in a list and resumes them when their wait is over. Start runs a
 * routine to its first wait, which the promise records in the task; ResumeFrame and
 * ResumeEndOfFrame later compare that record with the current time or phase and continue the
 * innermost frame. Stopping, finishing and losing the owner only set flags, and Purge destroys the
 * flagged frames afterwards. Tasks are held by pointer, so they stay in place when a running
 * routine starts another and the list grows.
 */
#include "engine/CoroutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Frames advance in float steps that do not sum exactly (30 × 1/60 is a hair under 0.5).
constexpr double kTimeEpsilon = 1e-6;
} // namespace

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    GameObject* object = owner.gameObject();
    // On this early return the routine's frame is destroyed without having run a single statement,
    // because coroutines begin suspended.
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (object == nullptr ? std::string("?") : object->name()) + "' is inactive");
        return {};
    }
    auto task = std::make_unique<CoroutineTask>();
    task->id = _nextId++;
    task->owner = &owner;
    task->ownerKey = &owner;
    task->root = std::move(routine);
    // Must be set before the first resume: without a task the promise could neither record a wait
    // nor mark the routine done.
    task->root.handle().promise().task = task.get();
    task->current = task->root.handle();
    task->wait.kind = CoroutineWaitKind::None;
    CoroutineTask* raw = task.get();
    // The task is listed before it runs, so a StopAllCoroutines call inside its first step finds
    // it.
    _tasks.push_back(std::move(task));
    Resume(*raw);
    return {raw->id};
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    for (auto& task : _tasks) {
        if (task->id == handle.id) {
            // Only a flag, since the routine may be the one calling. It runs on to its next
            // suspension and is not resumed after that.
            task->stopped = true;
        }
    }
}

void CoroutineScheduler::StopAll(const Component& owner) {
    for (auto& task : _tasks) {
        // Comparing the raw address works even when the owner reference already reads null.
        if (task->ownerKey == &owner) {
            task->stopped = true;
        }
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    return std::any_of(_tasks.begin(), _tasks.end(), [&](const auto& task) {
        return task->id == handle.id && !task->done && !task->stopped && !OwnerGone(*task);
    });
}

int CoroutineScheduler::RunningCount(const Component& owner) const {
    return static_cast<int>(std::count_if(_tasks.begin(), _tasks.end(), [&](const auto& task) {
        return task->ownerKey == &owner && !task->done && !task->stopped && !OwnerGone(*task);
    }));
}

int CoroutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(_tasks.begin(), _tasks.end(), [&](const auto& task) {
        return !task->done && !task->stopped && !OwnerGone(*task);
    }));
}

bool CoroutineScheduler::OwnerGone(const CoroutineTask& task) const { return task.owner.get() == nullptr; }

void CoroutineScheduler::Resume(CoroutineTask& task) {
    // Reset before resuming, because the routine records its next wait during the call; resetting
    // afterwards would erase it.
    task.wait.kind = CoroutineWaitKind::None;
    task.current.resume();
}

std::size_t CoroutineScheduler::ResumeFrame(double time, std::int64_t frame) {
    // Routines started while this runs are already past their first step: they wait at least
    // until the next frame, so only the ones present now are looked at.
    const std::size_t count = _tasks.size();
    std::size_t resumed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineTask& task = *_tasks[i];
        if (task.done || task.stopped) {
            continue;
        }
        if (OwnerGone(task)) {
            task.stopped = true;
            continue;
        }
        // A wait made in frame 7 is first considered in frame 8, even WaitForSeconds{0} or a
        // predicate that is already true.
        if (task.requestFrame >= frame) {
            continue;
        }
        bool ready = false;
        switch (task.wait.kind) {
        case CoroutineWaitKind::NextFrame: ready = true; break;
        // With due at 2.5 and time at 2.4999995, the epsilon lifts the sum to 2.5000005 and the
        // routine resumes now instead of a frame late.
        case CoroutineWaitKind::Seconds: ready = time + kTimeEpsilon >= task.due; break;
        case CoroutineWaitKind::Until: ready = !task.wait.predicate || task.wait.predicate(); break;
        case CoroutineWaitKind::None:
        case CoroutineWaitKind::EndOfFrame: break;
        }
        // The predicate may have stopped this routine.
        if (ready && !task.stopped && !task.done) {
            ++resumed;
            Resume(task);
        }
    }
    return resumed;
}

std::size_t CoroutineScheduler::ResumeEndOfFrame() {
    // A snapshot, so a routine that waits for the end of the frame again, or one started during
    // this pass, is left for the next call.
    std::vector<CoroutineTask*> waiting;
    for (auto& task : _tasks) {
        if (!task->done && !task->stopped && task->wait.kind == CoroutineWaitKind::EndOfFrame) {
            waiting.push_back(task.get());
        }
    }
    for (CoroutineTask* task : waiting) {
        // Checked again because a routine resumed earlier in this loop may have stopped this one.
        if (task->done || task->stopped || task->wait.kind != CoroutineWaitKind::EndOfFrame) {
            continue;
        }
        if (OwnerGone(*task)) {
            task->stopped = true;
            continue;
        }
        Resume(*task);
    }
    return waiting.size();
}

double CoroutineScheduler::NextDue(double now) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& task : _tasks) {
        if (task->done || task->stopped || OwnerGone(*task)) {
            continue;
        }
        // Waits ending at 12.5 and 14 give 12.5; one routine waiting for a frame or a condition
        // makes the answer `now`, as it must be looked at every frame.
        switch (task->wait.kind) {
        case CoroutineWaitKind::Seconds: soonest = std::min(soonest, task->due); break;
        case CoroutineWaitKind::None:
        case CoroutineWaitKind::NextFrame:
        case CoroutineWaitKind::EndOfFrame:
        case CoroutineWaitKind::Until: return now;
        }
    }
    return soonest;
}

void CoroutineScheduler::Purge() {
    // Orphaned routines are flagged first because the partition below looks only at the flags.
    for (auto& task : _tasks) {
        if (!task->done && !task->stopped && OwnerGone(*task)) {
            task->stopped = true;
        }
    }
    // Destroying a frame runs the destructors of its locals, which must not start routines of
    // their own into the list being trimmed: take the finished ones out first.
    std::vector<std::unique_ptr<CoroutineTask>> finished;
    // The stable partition keeps the survivors in start order, which is also the order they are
    // resumed in.
    auto keep = std::stable_partition(_tasks.begin(), _tasks.end(),
                                      [](const auto& task) { return !task->done && !task->stopped; });
    std::move(keep, _tasks.end(), std::back_inserter(finished));
    _tasks.erase(keep, _tasks.end());
    finished.clear();
}

void CoroutineScheduler::Clear() {
    // The list is emptied before any frame dies, so a local's destructor that calls Stop walks an
    // empty list and not one being torn down.
    std::vector<std::unique_ptr<CoroutineTask>> all = std::move(_tasks);
    _tasks.clear();
    all.clear();
}

} // namespace engine
