// Relaxed mode: the levels without a countdown or lives. No time bar or seconds, a board that
// waits as long as the player likes, a wrong tap that costs nothing, and a correct answer worth a
// fixed score with no diamonds, no stars and no life for the level.

#include <gtest/gtest.h>

#include "data/PlayModesData.h"
#include "gameplay/LevelScreenFixture.h"
#include "rules/AnswerWorth.h"

namespace zelvoria::testing {
namespace {

class RelaxedModeTest : public LevelScreenTest {
protected:
    ShortV2GameController* PlayRelaxed(std::int32_t level, std::int32_t subLevel, std::int32_t lives) {
        PlayModesData::SetRelaxed(true);
        return Play(level, subLevel, lives);
    }
};

TEST_F(RelaxedModeTest, ShowsNoTimeBarAndTheBoardOutlastsItsTime) {
    ShortV2GameController* level = PlayRelaxed(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->IsRelaxedBoard());
    EXPECT_FALSE(level->panelTimeBar->activeInHierarchy());
    EXPECT_FALSE(level->textTimeLeft->gameObject()->activeInHierarchy());
    const std::uint64_t board = level->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    // Twice the board's time: the clock never runs out, nothing breaks a heart.
    const float wait = 2.0f * level->GetCurrentMaxTime() + 1.0f;
    EXPECT_FALSE(WaitFor([&] { return !IsBoardRunning(); }, wait));
    EXPECT_EQ(Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID(), board);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_FALSE(Level()->panelTimeBar->activeInHierarchy());
}

TEST_F(RelaxedModeTest, AWrongTapLosesNoLifeAndTheBoardStays) {
    ShortV2GameController* level = PlayRelaxed(0, 1, 1); // on the last life a lost one would end the game
    ASSERT_NE(level, nullptr);
    const std::uint64_t board = level->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapSame(i));
        EXPECT_FALSE(WaitFor([&] { return Harness().ActiveType() != GameCanvasType::GameUI; }, 3.0f));
    }
    EXPECT_EQ(GameDataManager::GetLife(), 1);
    EXPECT_TRUE(IsBoardRunning());
    EXPECT_EQ(Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID(), board);
    // And the odd tile still answers.
    ASSERT_TRUE(TapOdd());
    EXPECT_TRUE(WaitFor(
        [&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != board; }));
}

TEST_F(RelaxedModeTest, ACorrectAnswerScoresAFixedAmountWithoutDiamondsOrStars) {
    ShortV2GameController* level = PlayRelaxed(0, 1, 3);
    ASSERT_NE(level, nullptr);
    // One answer short of a star in a timed game.
    GameDataManager::SetCorrectAnswerRemainingForStarReward(1);
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    const std::int32_t stars = GameDataManager::GetStar();
    // Late in the board's time, which would be worth little in a timed game, and early are the same.
    EXPECT_FALSE(WaitFor([] { return false; }, level->GetCurrentMaxTime() - 1.0f));
    const std::uint64_t board = level->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(WaitFor(
        [&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != board; }));
    EXPECT_EQ(GameDataManager::GetScore(), rules::kRelaxedAnswerWorth.score);
    EXPECT_EQ(GameDataManager::GetDiamond(), diamonds);
    EXPECT_EQ(GameDataManager::GetStar(), stars);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 1);
}

TEST_F(RelaxedModeTest, OffByDefaultTheBoardIsTimedAndShowsItsBar) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsRelaxedBoard());
    EXPECT_TRUE(level->panelTimeBar->activeInHierarchy());
    ASSERT_TRUE(TapSame());
    EXPECT_TRUE(WaitFor([] { return GameDataManager::GetLife() == 2; }));
}

} // namespace
} // namespace zelvoria::testing
