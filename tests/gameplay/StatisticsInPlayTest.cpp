#include <gtest/gtest.h>

#include "data/PlayerStatistics.h"
#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

using StatisticsInPlayTest = LevelScreenTest;

// The statistics hear of every answer from the level screen itself: a find with the seconds it
// took, a wrong tap and a board left to run out, each on the grid it was given on.
TEST_F(StatisticsInPlayTest, EveryAnswerOfABoardIsCountedOnItsGridWithItsFindTime) {
    const auto [level, board] = FirstBoardOfGrid(3);
    ASSERT_NE(Play(level, board, 3), nullptr);
    // 1.5 s of game time, a fifth-second step from 1.4 s to 1.6 s.
    Harness().Seconds(1.5f);
    ASSERT_TRUE(TapOdd());
    ASSERT_EQ(PlayerStatistics::GetDays().size(), 1u);
    StatisticsSummary three = Summarize(PlayerStatistics::GetDays(), 3);
    EXPECT_EQ(three.answers, 1);
    EXPECT_EQ(three.correct, 1);
    ASSERT_TRUE(three.medianSeconds);
    EXPECT_NEAR(*three.medianSeconds, 1.5f, 1e-4);

    engine::GameObject* found = Level()->GetPuzzleObjectsGridLayoutGroup();
    ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != found; }));
    engine::GameObject* wrongBoard = Level()->GetPuzzleObjectsGridLayoutGroup();
    ASSERT_TRUE(TapSame());
    EXPECT_EQ(Summarize(PlayerStatistics::GetDays()).answers, 2);
    EXPECT_EQ(Summarize(PlayerStatistics::GetDays()).correct, 1);

    // The next board is left alone until its time is up.
    ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != wrongBoard; }));
    ASSERT_TRUE(WaitFor([&] { return Summarize(PlayerStatistics::GetDays()).answers == 3; }, 40.0f));
    EXPECT_EQ(Summarize(PlayerStatistics::GetDays()).correct, 1);

    // Kept in the store for the next start.
    HarnessOptions again;
    again.store = Harness().SharedStore();
    Start(again);
    const StatisticsSummary all = Summarize(PlayerStatistics::GetDays());
    EXPECT_EQ(all.answers, 3);
    EXPECT_EQ(all.correct, 1);
}

} // namespace
} // namespace zelvoria::testing
