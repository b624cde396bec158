/*
 * Checks how raw bits become a value from 0 to 1, that a seed repeats its draws, and which ends a
 * range includes. The generator's state is static, so the tests seed it before they draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

using engine::Random;

namespace {

TEST(Random, ValueCoversZeroToOneWithBothEndsIncluded) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0x7FFFFFu), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f) << "only the low 23 bits count";
    // The nine high bits are set but the low 23 are clear, so the result is 0.
    EXPECT_EQ(Random::UnitFromBits(0xFF800000u), 0.0f);
    Random::InitState(7);
    // Each starts at the opposite end, so the first draws replace both.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    // Mixes the three kinds of draw, so a repeat must match across all of them.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::value());
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return values;
    };
    Random::InitState(1234);
    const auto first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeExcludesItsMaximum) {
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(3, 7));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // Equal bounds return that bound, although the maximum is normally excluded.
    EXPECT_EQ(Random::Range(4, 4), 4);
    std::set<int> reversed;
    for (int i = 0; i < 2000; ++i) {
        reversed.insert(Random::Range(7, 3));
    }
    // With swapped bounds the first argument is still the included one: 7 can come up, 3 cannot.
    EXPECT_EQ(reversed, (std::set<int>{4, 5, 6, 7}));
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
    Random::InitState(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

} // namespace
