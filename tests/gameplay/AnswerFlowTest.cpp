// What the level screen does between a tap and the next board: the advance after a correct
// answer, the lost life after a wrong one, the star for a run of correct answers.

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

// Starts boards through the level screen fixture, answers them with simulated taps and compares
// the active screen and the values in GameDataManager with the expected ones. A table of cases
// feeds one parameterised test, which taps one tile, waits for a new board object or another
// screen and then reads the outcome. Two further tests give several answers in a row and follow
// the countdown to the next star.
constexpr std::int32_t kLast = -1; // the last sub-level of the level, or the last level

// subLevelAfter counts from zero within the level reached, unlike the relative levelAfter:
// completing level 0 expects 1 and 0, the first board of level 1.
struct AnswerCase {
    const char* name;
    std::int32_t level;
    std::int32_t subLevel;
    std::int32_t lives;
    bool correct;
    GameCanvasType screenAfter;
    std::int32_t levelAfter;
    std::int32_t subLevelAfter;
    std::int32_t livesAfter;
    const char* logLine; // nullptr: none expected
};

class AnswerFlowTest : public LevelScreenTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // The last sub-level can differ from level to level, so kLast has a meaning only together with
    // a level that is already resolved.
    std::int32_t Resolve(std::int32_t value, std::int32_t level) {
        return value == kLast ? LastSubLevel(level) : value;
    }
};

TEST_P(AnswerFlowTest, LeadsToTheNextBoardOrScreen) {
    const AnswerCase& c = GetParam();
    const std::int32_t level = c.level == kLast ? LastLevel() : c.level;
    const std::int32_t subLevel = Resolve(c.subLevel, level);
    ASSERT_NE(Play(level, subLevel, c.lives), nullptr);
    // Four is neither a finished run nor a full one: one correct answer cannot earn a star here,
    // and after a lost life the reset check cannot pass on an untouched counter.
    GameDataManager::SetCorrectAnswerRemainingForStarReward(4);
    engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();

    engine::LogCapture log;
    ASSERT_TRUE(c.correct ? TapOdd() : TapSame());
    // GameUI is already active at the tap, so waiting for the screen type would end at once. A
    // different board object is the sign instead, even for the replay, where the sub-level stays
    // 1.
    if (c.screenAfter == GameCanvasType::GameUI) {
        ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != board; }));
    } else {
        ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == c.screenAfter; }));
    }

    const std::int32_t levelAfter = c.levelAfter == kLast ? LastLevel() : level + c.levelAfter;
    EXPECT_EQ(Harness().ActiveType(), c.screenAfter);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), levelAfter);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), Resolve(c.subLevelAfter, levelAfter));
    EXPECT_EQ(GameDataManager::GetLife(), c.livesAfter);
    EXPECT_GE(GameDataManager::GetLastUnlockedLevelIndex(), levelAfter);
    if (c.logLine != nullptr) {
        EXPECT_TRUE(log.Contains(c.logLine));
    } else {
        EXPECT_FALSE(log.Contains("End of game is reached"));
    }
    // Of the wrong answers only the two-life case gets here; with one life the game is over and
    // the counter is left unchecked.
    if (!c.correct && c.livesAfter > 0) {
        // A lost life starts the run for a star again.
        EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(),
                  Configuration().correctAnswerSequenceForStarReward);
    }
}

// levelAfter is relative to the level played (0: the same), or kLast for the last level.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AnswerFlowTest,
    ::testing::Values(
        AnswerCase{"CorrectMidLevelBuildsTheNextSubLevel", 0, 2, 3, true, GameCanvasType::GameUI, 0, 3, 3, nullptr},
        AnswerCase{"CorrectOnLastBoardCompletesTheLevel", 0, kLast, 2, true, GameCanvasType::LevelCompletedMenu, 1, 0,
                   3, nullptr},
        AnswerCase{"CorrectOnLastBoardOfLastLevelEndsTheGame", kLast, kLast, 2, true,
                   GameCanvasType::AllLevelsCompletedMenu, kLast, kLast, 2, "End of game is reached"},
        AnswerCase{"WrongWithOneLifeIsGameOver", 0, 1, 1, false, GameCanvasType::GameOverMenu, 0, 1, 0, nullptr},
        AnswerCase{"WrongWithTwoLivesReplaysTheSubLevel", 0, 1, 2, false, GameCanvasType::GameUI, 0, 1, 1, nullptr}),
    [](const ::testing::TestParamInfo<AnswerCase>& tested) { return std::string(tested.param.name); });

class StarRewardTest : public LevelScreenTest {};

TEST_F(StarRewardTest, TheTenthCorrectAnswerInARowEarnsAStar) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    const std::int32_t stars = GameDataManager::GetStar();
    for (int answer = 1; answer <= 10; ++answer) {
        engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();
        ASSERT_TRUE(TapOdd()) << "answer " << answer;
        ASSERT_TRUE(WaitFor([&] {
            // Ten answers can run past a level's last board. The level completed screen then needs
            // an action before another board appears, so the wait itself takes it and goes on
            // polling.
            if (Harness().ActiveType() == GameCanvasType::LevelCompletedMenu) {
                Harness().Manager().SwitchCanvas(GameCanvasType::GameUI); // its Continue button
            }
            return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != board;
        })) << "answer "
            << answer;
        EXPECT_EQ(GameDataManager::GetStar(), stars + (answer == 10 ? 1 : 0)) << "after answer " << answer;
    }
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 10);
}

TEST_F(StarRewardTest, ALostLifeRestartsTheRun) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // With 2 to go, the two correct answers in OXO would earn a star if the wrong one between them
    // did not restart the count.
    GameDataManager::SetCorrectAnswerRemainingForStarReward(2);
    const std::int32_t stars = GameDataManager::GetStar();
    for (const char answer : std::string("OXO")) {
        engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();
        ASSERT_TRUE(answer == 'O' ? TapOdd() : TapSame());
        ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != board; }));
    }
    // 2 → 1 after the first, back to 10 with the life, 9 after the last: no star on the way.
    EXPECT_EQ(GameDataManager::GetStar(), stars);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 9);
    EXPECT_EQ(GameDataManager::GetLife(), 2);
}

} // namespace
} // namespace zelvoria::testing
