/*
 * Keeps one generator state for the process and turns its 32-bit draws into floats and whole
 * numbers. Draws go through NextBits, which steps the state under the lock; InitState takes the
 * same lock to reseed. Until InitState is called, the seed comes from std::random_device.
 */
#include "engine/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

struct GeneratorState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;

    // The added 1 keeps the four words from all being zero, a state xorshift can never leave: seed
    // 0 gives s1 = 1.
    void Seed(std::uint32_t seed) {
        s0 = seed;
        s1 = s0 * 1812433253u + 1u;
        s2 = s1 * 1812433253u + 1u;
        s3 = s2 * 1812433253u + 1u;
    }
};

// Draws come from the main thread; the lock only keeps a stray worker draw from tearing the state.
std::mutex g_mutex;
GeneratorState& State() {
    static GeneratorState state = [] {
        GeneratorState s;
        s.Seed(std::random_device{}());
        return s;
    }();
    return state;
}

} // namespace

void Random::InitState(std::int32_t seed) {
    std::lock_guard lock(g_mutex);
    State().Seed(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextBits() {
    std::lock_guard lock(g_mutex);
    GeneratorState& s = State();
    const std::uint32_t t = s.s0 ^ (s.s0 << 11u);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19u) ^ t ^ (t >> 8u);
    return s.s3;
}

float Random::UnitFromBits(std::uint32_t bits) {
    constexpr std::uint32_t kMask = 0x7FFFFFu;
    return static_cast<float>(bits & kMask) / static_cast<float>(kMask);
}

float Random::value() { return UnitFromBits(NextBits()); }

float Random::Range(float min, float max) {
    const float t = value();
    // Written so that t = 0 gives exactly min and t = 1 exactly max.
    return (1.0f - t) * min + t * max;
}

int Random::Range(int min, int max) {
    if (max == min) {
        return min;
    }
    // 64 bits hold the widest span without overflow. Range(5, 2) has span 3, so the offset is 0 to
    // 2 and the result 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(max > min ? static_cast<std::int64_t>(max) - min
                                                           : static_cast<std::int64_t>(min) - max);
    const auto offset = static_cast<std::int64_t>(NextBits() % span);
    return static_cast<int>(max > min ? min + offset : min - offset);
}

} // namespace engine
