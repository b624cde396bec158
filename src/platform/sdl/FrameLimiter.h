#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// Holds the windowed loop to a steady frame rate (60 a second by default) when the display does
// not, e.g. with vsync off or on a 144 Hz monitor. It never tries to catch up: a late frame starts
// the next period from now, so a stall is not followed by a burst of short frames.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepFor = std::function<void(Clock::duration)>;

    explicit FrameLimiter(double framesPerSecond = 60.0);
    // For tests: a clock and a sleep of one's own.
    FrameLimiter(double framesPerSecond, Now now, SleepFor sleepFor);

    // Call once per frame, after presenting: sleeps out the rest of the frame's period. Returns the
    // seconds since the previous call (0 on the first).
    double WaitForNextFrame();
    // As WaitForNextFrame, but the next frame starts `periods` periods on instead of one (the frames
    // between have nothing to do), on the beat the frames would have kept. `sleep` may return early
    // (input came): the frame then starts at once, and the beat carries on from the next period.
    double WaitForFrames(int periods, const SleepFor& sleep);

    [[nodiscard]] Clock::duration Period() const { return _period; }

private:
    Clock::duration _period;
    Now _now;
    SleepFor _sleepFor;
    std::optional<Clock::time_point> _deadline;
    Clock::time_point _lastReturn{};
};

} // namespace platform
