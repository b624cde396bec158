/*
 * Holds delayed calls in one list and fires them when they are due. Schedule stamps each entry
 * with its due time, a rising order number and the current frame; cancelling only marks entries,
 * and RunDue fires the due ones and then sweeps out the dead. Since neither scheduling nor
 * cancelling removes an entry, the indices RunDue holds stay right while the calls it runs do
 * either.
 */
#include "platform/engine/InvokeScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// Slack in seconds for rounding in summed frame times: a call due at 0.5 still fires when the time
// comes out as 0.4999999.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void InvokeScheduler::Schedule(Component& owner, MethodKey method, std::function<void()> call, double delaySeconds) {
    DelayedCall entry;
    entry.owner = &owner;
    entry.ownerKey = &owner;
    entry.method = method;
    entry.call = std::move(call);
    // A negative delay counts as zero, so the due time is never earlier than now.
    entry.due = Time::timeAsDouble() + std::max(0.0, delaySeconds);
    entry.order = _nextOrder++;
    entry.frame = Time::frameCount();
    _calls.push_back(std::move(entry));
}

// Fired calls are not live either, because RunDue sets the same flag on them.
bool InvokeScheduler::Live(const DelayedCall& call) const { return !call.cancelled && call.owner.get() != nullptr; }

// Marks every matching entry, so a method scheduled three times loses all three calls.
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

void InvokeScheduler::RunDue(double time, std::int64_t frame) {
    // Indices, not references: a running call may schedule more and grow the list.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _calls.size(); ++i) {
        const DelayedCall& call = _calls[i];
        // A zero-delay call made in frame 10 is already due by time, but passes the frame test
        // only from frame 11.
        if (Live(call) && call.frame < frame && call.due <= time + kTimeEpsilon) {
            due.push_back(i);
        }
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (_calls[a].due != _calls[b].due) {
            return _calls[a].due < _calls[b].due;
        }
        // std::sort is not stable, so equal due times need the order number to keep scheduling
        // order.
        return _calls[a].order < _calls[b].order;
    });
    for (std::size_t index : due) {
        // An earlier call of this batch may have cancelled this one or destroyed its object.
        if (!Live(_calls[index])) {
            continue;
        }
        // Marked before it runs, so the method can schedule itself again as a new entry that this
        // flag does not touch.
        _calls[index].cancelled = true; // it has fired
        // Moved to a local because the call may grow the list and relocate its entries while it is
        // running.
        std::function<void()> call = std::move(_calls[index].call);
        const Component* owner = _calls[index].owner.get();
        GuardedLazy([&] { return "a delayed call on '" + owner->name() + "'"; }, call);
    }
    // Erased only after the batch, as removing entries earlier would shift the remaining indices.
    std::erase_if(_calls, [&](const DelayedCall& call) { return !Live(call); });
}

} // namespace engine
