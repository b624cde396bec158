#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/MethodKey.h"
#include "platform/engine/Ref.h"

namespace engine {

class Component;

// Delayed calls of a component's own member functions. A call is due once its delay has passed
// and never in the frame that scheduled it (a zero delay means the next frame). Due calls run in
// order of due time, then of scheduling. They fire while their object is hidden and are dropped
// with it.
class InvokeScheduler {
public:
    void Schedule(Component& owner, MethodKey method, std::function<void()> call, double delaySeconds);
    void Cancel(const Component& owner, const MethodKey& method);
    void CancelAll(const Component& owner);
    [[nodiscard]] bool IsPending(const Component& owner, const MethodKey& method) const;
    [[nodiscard]] bool IsPending(const Component& owner) const;
    [[nodiscard]] int PendingCount() const;

    // Step 5.
    void RunDue(double time, std::int64_t frame);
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
        bool cancelled = false;
    };

    [[nodiscard]] bool Live(const DelayedCall& call) const;

    std::vector<DelayedCall> _calls;
    std::uint64_t _nextOrder = 1;
};

} // namespace engine
