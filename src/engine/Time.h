#pragma once

#include <cstdint>

namespace engine {

// The game clock of the running engine. It advances once per frame, at the start of the frame;
// everything in the frame sees the same values.
class Time {
public:
    // Seconds the current frame covers (fixed in tests; measured and clamped to 1/3 s otherwise).
    [[nodiscard]] static float deltaTime();
    // Seconds of game time since the engine started.
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    // Frames started so far; 0 before the first frame.
    [[nodiscard]] static std::int64_t frameCount();
};

} // namespace engine
