/*
 * Checks how the player leaves the paused screen and the screen shown after the last level, and
 * what each way out does to the level, the scores and the sounds. The tests put values into the
 * static GameDataManager, show the screen, press a button or the back key, then read the active
 * screen and the stored values back. Sound counts are cleared after the screen is shown, so only
 * the sounds of the press are counted.
 */
#include <string>

#include "MenuTest.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

using PausedMenuTest = MenuTest;
using AllLevelsCompletedMenuTest = MenuTest;

// Both ways run in one test, and each pass locks the game and shows the pause screen again, so the
// second does not lean on what the first left behind.
TEST_F(PausedMenuTest, ContinueAndTheBackKeyResumeTheLevelWithoutRestartingIt) {
    for (const char* how : {"button", "back key"}) {
        SCOPED_TRACE(how);
        Manager().LockGame();
        Show(GameCanvasType::GamePausedMenu);
        // Without this the later check that the snoring has stopped could pass although it had
        // never started.
        ASSERT_TRUE(IsSounding("snoring"));
        // Capture starts after the pause screen is up and ends with the pass, so a level load
        // logged earlier cannot fail the check.
        engine::LogCapture capture;
        if (std::string(how) == "button") {
            ASSERT_TRUE(Game().Tap("Canvas/GamePausedMenu/ButtonContinue"));
        } else {
            Game().Back();
        }
        EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
        // The level screen's resume releases the lock; its preparation did not run again.
        EXPECT_FALSE(Manager().IsGameLocked());
        EXPECT_FALSE(capture.Contains("Starting to load level assets"));
        EXPECT_FALSE(IsSounding("snoring"));
    }
}

TEST_F(PausedMenuTest, TheMainMenuButtonRestartsTheMenuMusic) {
    Show(GameCanvasType::GamePausedMenu);
    ClearSounds();
    ASSERT_TRUE(Game().Tap("Canvas/GamePausedMenu/ButtonMainMenu"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    // A count of one shows that the music was started anew by the tap, not merely that it is
    // playing.
    EXPECT_EQ(Started("music_menu_1"), 1);
    EXPECT_FALSE(IsSounding("snoring"));
}

TEST_F(AllLevelsCompletedMenuTest, ShowsTheFinalAndTheBestScoreWithItsSounds) {
    // The second, lower score replaces the current one but not the best, so the two labels must
    // differ: 210 and 300.
    GameDataManager::SetScore(300);
    GameDataManager::SetScore(210);
    Show(GameCanvasType::AllLevelsCompletedMenu);
    EXPECT_EQ(TextOf("Canvas/AllLevelsCompletedMenu/ScoreCard/TextYourScore"), "210");
    EXPECT_EQ(TextOf("Canvas/AllLevelsCompletedMenu/ScoreCard/TextHighestScore"), "300");
    EXPECT_TRUE(IsSounding("all_levels_completed"));
    Show(GameCanvasType::MainMenu);
    EXPECT_FALSE(IsSounding("all_levels_completed"));
    EXPECT_FALSE(IsSounding("collision"));
}

TEST_F(AllLevelsCompletedMenuTest, TheMainMenuButtonGoesBackToTheFirstLevelWithEveryLevelStillOpen) {
    // Level indexes count from zero, so the last one is the size of the list less one.
    const int last = static_cast<int>(Configuration().puzzleLevels.size()) - 1;
    GameDataManager::SetLevelIndex(last);
    Show(GameCanvasType::AllLevelsCompletedMenu);
    ASSERT_TRUE(Game().Tap("Canvas/AllLevelsCompletedMenu/ButtonMainMenu"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
    // Setting the level index also raised the last unlocked level. Going back to level 0 must not
    // lower it again.
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), last);
    // Play has to follow the current level index, which is 0, and not jump to the last unlocked
    // level.
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
}

TEST_F(AllLevelsCompletedMenuTest, ReplayStartsANewGameFromTheFirstLevel) {
    // Each value set here differs from the one expected after the replay, so a reset that was left
    // out would show. The score of 77 must survive as the highest score while the current one
    // returns to 0.
    GameDataManager::SetLevelIndex(5);
    GameDataManager::SetLevelSubIndex(3);
    GameDataManager::SetScore(77);
    GameDataManager::SetLife(1);
    Show(GameCanvasType::AllLevelsCompletedMenu);
    ASSERT_TRUE(Game().Tap("Canvas/AllLevelsCompletedMenu/ButtonReplay"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_EQ(GameDataManager::GetHighestScore(), 77);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 10);
}

// The back key must do the button's whole work: reset the level index from 4 to 0 and play the
// back sound once, not just change the screen.
TEST_F(AllLevelsCompletedMenuTest, TheBackKeyIsTheMainMenuButton) {
    GameDataManager::SetLevelIndex(4);
    Show(GameCanvasType::AllLevelsCompletedMenu);
    ClearSounds();
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
    EXPECT_EQ(Started("button_back"), 1);
}

} // namespace
} // namespace zelvoria::testing
