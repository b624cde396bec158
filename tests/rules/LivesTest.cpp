#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "rules/Lives.h"

namespace {

using namespace zelvoria::rules;

struct LossCase {
    std::int32_t lives;
    std::int32_t after;
    bool gameOver;
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.lives << " lives"; }

class LifeLost : public ::testing::TestWithParam<LossCase> {};

// With one life left a wrong answer ends the game; with two or more a fresh board follows.
TEST_P(LifeLost, TakesOneLifeAndEndsTheGameOnlyWhenNoneIsLeft) {
    const LossCase& c = GetParam();
    EXPECT_EQ(LivesAfterALifeLost(c.lives), c.after);
    EXPECT_EQ(IsGameOver(LivesAfterALifeLost(c.lives)), c.gameOver);
}

INSTANTIATE_TEST_SUITE_P(Rules, LifeLost,
                         ::testing::Values(LossCase{1, 0, true}, LossCase{2, 1, false}, LossCase{3, 2, false},
                                           LossCase{5, 4, false}));

TEST(Lives, AGameStartsWithThreeLivesAndSoSurvivesTwoLossesButNotThree) {
    std::int32_t lives = kLivesOfANewGame;
    EXPECT_EQ(lives, 3);
    lives = LivesAfterALifeLost(LivesAfterALifeLost(lives));
    EXPECT_FALSE(IsGameOver(lives));
    EXPECT_TRUE(IsGameOver(LivesAfterALifeLost(lives)));
}

TEST(Lives, ACompletedLevelAndTheExtraLifeVideoGiveOneLifeEach) {
    // The level completed screen reads "1xUP" for the first and "2xUP" once the video adds the second.
    EXPECT_EQ(kLivesForACompletedLevel, 1);
    EXPECT_EQ(kLivesForAnExtraLifeVideo, 1);
}

} // namespace
