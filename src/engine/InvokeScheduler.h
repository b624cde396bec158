#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/MethodKey.h"
#include "engine/Ref.h"

namespace engine {

class Component;

// Delayed calls of a component's own member functions. A call is due once its delay has passed
// and never in the frame that scheduled it (a zero delay means the next frame). Due calls run in
// order of due time, then of scheduling. They fire while their object is hidden and are dropped
// with it.
class InvokeScheduler {
public:
    void Schedule(Component& owner, MethodKey method, std::function<void()> call, double delaySeconds);
    // A step of an effect that moves faster than frames come: its delay counts from the due time
    // of the delayed call running now (from now outside one), and when that moment has already
    // come it runs in the same pass rather than the next frame, so a chain of 5 ms steps keeps its
    // pace at any frame rate. A delay of 0 (or below kShortestStep) waits for the next frame like
    // any call. Calls scheduled with Schedule never run in the frame that scheduled them.
    void ScheduleStep(Component& owner, MethodKey method, std::function<void()> call, double delaySeconds);
    static constexpr double kShortestStep = 1e-4;
    void Cancel(const Component& owner, const MethodKey& method);
    void CancelAll(const Component& owner);
    [[nodiscard]] bool IsPending(const Component& owner, const MethodKey& method) const;
    [[nodiscard]] bool IsPending(const Component& owner) const;
    [[nodiscard]] int PendingCount() const;

    // The delayed-call phase of the frame (FramePhase::DelayedCalls); answers whether any ran.
    bool RunDue(double time, std::int64_t frame);
    // The game time the next pending call is due at; infinity when none is pending.
    [[nodiscard]] double NextDue() const;
    void Clear() { _calls.clear(); }

private:
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey = nullptr; // compared only
        MethodKey method;
        std::function<void()> call;
        double due = 0;
        std::uint64_t order = 0;
        std::int64_t frame = 0;
        bool step = false; // may run in the pass that scheduled it
        bool cancelled = false;
    };

    [[nodiscard]] bool Live(const DelayedCall& call) const;
    void Add(Component& owner, MethodKey method, std::function<void()> call, double due, bool step);
    // Runs the calls at these indices in due order; answers whether any ran.
    bool RunBatch(std::vector<std::size_t> due);

    std::vector<DelayedCall> _calls;
    std::uint64_t _nextOrder = 1;
    const double* _runningDue = nullptr; // due time of the call being run, during RunDue
};

} // namespace engine
