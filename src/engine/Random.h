#pragma once

#include <cstdint>

namespace engine {

// The shared random generator of the game (xorshift128). Seeding it makes every later draw
// reproducible.
class Random {
public:
    static void InitState(std::int32_t seed);
    // Uniform in [0, 1], both ends included.
    [[nodiscard]] static float value();
    // Uniform in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // Uniform whole number in [min, max): max is excluded. With max == min the answer is min; with
    // max < min it lies in (max, min].
    [[nodiscard]] static int Range(int min, int max);

    // How `value` turns 23 random bits into [0, 1]: all zero bits give 0, all one bits give 1.
    [[nodiscard]] static float UnitFromBits(std::uint32_t bits);

private:
    [[nodiscard]] static std::uint32_t NextBits();
};

} // namespace engine
