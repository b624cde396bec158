#pragma once

namespace engine {

// Where the frame's duration comes from: the wall clock in the game, a fixed step in tests.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds the frame about to run covers.
    [[nodiscard]] virtual double NextFrameDuration() = 0;
};

} // namespace engine
