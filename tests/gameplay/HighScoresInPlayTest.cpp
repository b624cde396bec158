#include <gtest/gtest.h>

#include "data/HighScoreTable.h"
#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

using HighScoresInPlayTest = LevelScreenTest;

// The table hears of the game from the game itself: Play from the main menu begins a game, every
// correct answer moves its line, and the next Play begins another.
TEST_F(HighScoresInPlayTest, EveryCorrectAnswerMovesTheGamesLineAndTheNextGameGetsItsOwn) {
    GameDataManager::SetLevelIndex(0);
    ASSERT_TRUE(Harness().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay"));
    ASSERT_TRUE(WaitForRunningBoard());
    for (int answer = 1; answer <= 2; ++answer) {
        engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();
        ASSERT_TRUE(TapOdd());
        ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != board; }));
        ASSERT_EQ(HighScoreTable::GetLines().size(), 1u) << "one game, one line, after answer " << answer;
        EXPECT_EQ(HighScoreTable::GetLines()[0].score, GameDataManager::GetScore());
        EXPECT_GT(GameDataManager::GetScore(), 0);
        EXPECT_EQ(HighScoreTable::GetLines()[0].level, 1);
    }
    const std::int32_t first = GameDataManager::GetScore();

    // The next start of the game, and a new game there.
    HarnessOptions again;
    again.store = Harness().SharedStore();
    Start(again);
    ASSERT_TRUE(Harness().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay"));
    ASSERT_TRUE(WaitForRunningBoard());
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(WaitFor([&] { return GameDataManager::GetScore() > 0; }));
    ASSERT_EQ(HighScoreTable::GetLines().size(), 2u);
    EXPECT_EQ(HighScoreTable::GetLines()[0].score, first);
    EXPECT_EQ(HighScoreTable::GetLines()[1].score, GameDataManager::GetScore());
}

} // namespace
} // namespace zelvoria::testing
