/*
 * Keeps delayed calls in one list and runs those that have come due. Both ways of scheduling
 * append through Add, while cancelling or firing only marks an entry. RunDue erases dead entries
 * once its batches are over, so the indices it works with stay valid while running calls add or
 * cancel others.
 */
#include "engine/InvokeScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Absorbs rounding in summed delays: 0.1 + 0.2 comes out slightly above 0.3 but still counts as
// due at 0.3.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void InvokeScheduler::Add(Component& owner, MethodKey method, std::function<void()> call, double due, bool step) {
    DelayedCall entry;
    entry.owner = &owner;
    // The owner reference tells whether the component still exists; the key is only compared as an
    // address, never followed.
    entry.ownerKey = &owner;
    entry.method = method;
    entry.call = std::move(call);
    entry.due = due;
    entry.order = _nextOrder++;
    // RunDue's first batch takes only entries from earlier frames, so an ordinary call never runs
    // in the frame that scheduled it, even with no delay.
    entry.frame = Time::frameCount();
    entry.step = step;
    _calls.push_back(std::move(entry));
}

void InvokeScheduler::Schedule(Component& owner, MethodKey method, std::function<void()> call, double delaySeconds) {
    Add(owner, method, std::move(call), Time::timeAsDouble() + std::max(0.0, delaySeconds), false);
}

void InvokeScheduler::ScheduleStep(Component& owner, MethodKey method, std::function<void()> call,
                                   double delaySeconds) {
    // A zero step that reschedules itself would keep RunDue looping forever, so short delays
    // become ordinary calls. The negated test also catches NaN, which Schedule then turns into a
    // delay of 0.
    if (!(delaySeconds >= kShortestStep)) {
        Schedule(owner, method, std::move(call), delaySeconds);
        return;
    }
    // Counting from the running call's due time stops late frames from adding drift: a 0.1 s step
    // due at 1.0 but run at 1.25 schedules 1.1, then 1.2, both in the same pass, and 1.3 waits.
    const double from = _runningDue != nullptr ? *_runningDue : Time::timeAsDouble();
    Add(owner, method, std::move(call), from + delaySeconds, true);
}

bool InvokeScheduler::Live(const DelayedCall& call) const { return !call.cancelled && call.owner.get() != nullptr; }

void InvokeScheduler::Cancel(const Component& owner, const MethodKey& method) {
    for (DelayedCall& call : _calls) {
        if (call.ownerKey == &owner && call.method == method) {
            call.cancelled = true;
        }
    }
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (DelayedCall& call : _calls) {
        if (call.ownerKey == &owner) {
            call.cancelled = true;
        }
    }
}

bool InvokeScheduler::IsPending(const Component& owner, const MethodKey& method) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const DelayedCall& call) {
        return call.ownerKey == &owner && Live(call) && call.method == method;
    });
}

bool InvokeScheduler::IsPending(const Component& owner) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const DelayedCall& call) { return call.ownerKey == &owner && Live(call); });
}

int InvokeScheduler::PendingCount() const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const DelayedCall& call) { return Live(call); }));
}

double InvokeScheduler::NextDue() const {
    // Infinity is the answer when nothing is pending.
    double soonest = std::numeric_limits<double>::infinity();
    for (const DelayedCall& call : _calls) {
        if (Live(call)) {
            soonest = std::min(soonest, call.due);
        }
    }
    return soonest;
}

bool InvokeScheduler::RunDue(double time, std::int64_t frame) {
    // Indices, not references: a running call may schedule more and grow the list.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _calls.size(); ++i) {
        const DelayedCall& call = _calls[i];
        if (Live(call) && call.frame < frame && call.due <= time + kTimeEpsilon) {
            due.push_back(i);
        }
    }
    // Entries from this index on were added by the batch just run, so each later scan looks only
    // at new ones.
    std::size_t checked = _calls.size();
    const bool ran = !due.empty();
    while (RunBatch(std::move(due))) {
        // Steps scheduled by this pass whose moment has come run now, in due order with any
        // others they schedule; every other call made in this frame waits for the next.
        due.clear();
        for (std::size_t i = checked; i < _calls.size(); ++i) {
            const DelayedCall& call = _calls[i];
            if (Live(call) && call.step && call.due <= time + kTimeEpsilon) {
                due.push_back(i);
            }
        }
        checked = _calls.size();
    }
    std::erase_if(_calls, [&](const DelayedCall& call) { return !Live(call); });
    return ran;
}

bool InvokeScheduler::RunBatch(std::vector<std::size_t> due) {
    if (due.empty()) {
        return false;
    }
    // Earliest due first; equal times run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (_calls[a].due != _calls[b].due) {
            return _calls[a].due < _calls[b].due;
        }
        return _calls[a].order < _calls[b].order;
    });
    for (std::size_t index : due) {
        // An earlier call of this batch may have cancelled this one or destroyed its object.
        if (!Live(_calls[index])) {
            continue;
        }
        // Marked before running, so the call sees itself as no longer pending and can schedule the
        // same method again.
        _calls[index].cancelled = true; // it has fired
        // Moved out of the list because the call may schedule more, and a growing vector would
        // relocate the function while it runs.
        std::function<void()> call = std::move(_calls[index].call);
        const Component* owner = _calls[index].owner.get();
        const double runningDue = _calls[index].due;
        _runningDue = &runningDue;
        GuardedLazy([&] { return "a delayed call on '" + owner->name() + "'"; }, call);
        // Reached even when the call throws, since the guard catches it; steps scheduled outside a
        // running call then count from the clock again.
        _runningDue = nullptr;
    }
    return true;
}

} // namespace engine
