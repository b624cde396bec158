/*
 * Returns the clamped time since the previous call, or a sixtieth of a second on the first call.
 */
#include "engine/RealFrameClock.h"

#include <algorithm>

namespace engine {

double RealFrameClock::Clamp(double seconds) { return std::clamp(seconds, 0.0, kMaxFrameSeconds); }

double RealFrameClock::NextFrameDuration() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = _last ? std::chrono::duration<double>(now - *_last).count() : kFirstFrameSeconds;
    // Stores the unclamped time, so what the clamp cuts off is dropped rather than carried into
    // the next frame.
    _last = now;
    return Clamp(seconds);
}

} // namespace engine
