#pragma once

#include "platform/clock/IClock.h"

#include <chrono>

namespace platform {

// A clock that moves only when told to; for tests and headless runs.
class ManualClock final : public IClock {
public:
    // Starts at 2026-12-22 19:03:05 +01:00 unless given a moment.
    ManualClock();
    explicit ManualClock(LocalDateTime now) : _now(now) {}

    [[nodiscard]] LocalDateTime Now() const override { return _now; }

    void Set(LocalDateTime now) { _now = now; }
    template <class Rep, class Period>
    void Advance(std::chrono::duration<Rep, Period> span) {
        _now = _now + span;
    }
    // Moves to another zone: the same instant, read with another offset.
    void SetUtcOffset(std::chrono::seconds utcOffset) { _now = LocalDateTime(_now.GetInstant(), utcOffset); }

private:
    LocalDateTime _now;
};

} // namespace platform
