#pragma once

#include "engine/IFrameClock.h"

namespace platform {

// Every frame lasts the same (1/60 s unless set), so a test's timeline is exact and repeatable.
class FixedFrameClock final : public engine::IFrameClock {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit FixedFrameClock(double frameSeconds = kDefaultFrameSeconds) : _frameSeconds(frameSeconds) {}

    void SetFrameDuration(double seconds) { _frameSeconds = seconds; }
    [[nodiscard]] double FrameDuration() const { return _frameSeconds; }
    [[nodiscard]] double NextFrameDuration() override { return _frameSeconds; }

private:
    double _frameSeconds;
};

} // namespace platform
