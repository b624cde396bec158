#pragma once

#include <chrono>
#include <optional>

#include "engine/IFrameClock.h"

namespace engine {

// Measures each frame on the steady clock. A long stall (a debugger, a dragged window, a slow
// load) counts as at most a third of a second, so timers never jump by whole seconds at once.
class RealFrameClock final : public IFrameClock {
public:
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
    static constexpr double kFirstFrameSeconds = 1.0 / 60.0;

    [[nodiscard]] double NextFrameDuration() override;

    // The clamp, apart from the clock.
    [[nodiscard]] static double Clamp(double seconds);

private:
    std::optional<std::chrono::steady_clock::time_point> _last;
};

} // namespace engine
