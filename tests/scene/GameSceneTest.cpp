/*
 * Plays through the whole scene by way of GameHarness, from the first screen to quitting and
 * starting again. The tests act as a player would, with taps on object paths and the back key, and
 * then read the result from the manager's screens and from GameDataManager. As that data is
 * reached through static calls, a test creates its harness before it sets or reads a value.
 */
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace {

using zelvoria::GameCanvasType;
using zelvoria::GameDataManager;
using zelvoria::testing::GameHarness;
using zelvoria::testing::HarnessOptions;

TEST(GameScene, StartsWithOneManagerAndExactlyTheMainMenuShown) {
    GameHarness game;
    auto& manager = game.Manager();
    ASSERT_EQ(manager.canvasControllerList.size(), 14u);
    int shown = 0;
    for (const auto& screen : manager.canvasControllerList) {
        // Only the listed screens are counted; a twin that is shown would not raise the count, so
        // twins are checked separately below.
        shown += screen->gameObject()->activeSelf() ? 1 : 0;
        if (screen->canvas4LowAspectRatio != nullptr) {
            EXPECT_FALSE(screen->canvas4LowAspectRatio->gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game.ActiveType(), GameCanvasType::MainMenu);
    EXPECT_FALSE(game.ActiveScreen()->isCanvas4LowAspectRatio);
    // Every type has a screen; the levels come from the content.
    for (GameCanvasType type : zelvoria::kAllGameCanvasTypes) {
        EXPECT_NE(manager.GetCanvas(type), nullptr) << zelvoria::GameCanvasTypeName(type);
    }
    EXPECT_GE(manager.GetGameConfiguration()->puzzleLevels.size(), 20u);
    EXPECT_TRUE(GameDataManager::IsLevelSizeHalvedRefactorCompleted());
}

TEST(GameScene, AWideWindowShowsTheMainMenusTwin) {
    GameHarness game(HarnessOptions{.width = 1200, .height = 800, .store = nullptr, .startFrames = true});
    EXPECT_EQ(game.ActiveType(), GameCanvasType::MainMenu);
    EXPECT_TRUE(game.ActiveScreen()->isCanvas4LowAspectRatio);
}

TEST(GameScene, PlayStartsAGameAtTheSavedLevelAndTheBackKeyAsksBeforeLeaving) {
    GameHarness game;
    // A saved game in progress, so that the checks after Play can tell what is kept from what is
    // reset: level index 2 stays, sub-index 4 goes back to 0, and the score of 90 becomes the
    // highest score while the current one returns to 0.
    GameDataManager::SetLevelIndex(2);
    GameDataManager::SetScore(90);
    GameDataManager::SetLevelSubIndex(4);

    game.Back();
    EXPECT_EQ(game.ActiveType(), GameCanvasType::ExitGameMenu);
    game.Back();
    EXPECT_EQ(game.ActiveType(), GameCanvasType::MainMenu);

    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay"));
    EXPECT_EQ(game.ActiveType(), GameCanvasType::GameUI);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_EQ(GameDataManager::GetHighestScore(), 90);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 2);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 10);
}

TEST(GameScene, ConfirmingTheExitEndsTheApplication) {
    GameHarness game;
    game.Back();
    ASSERT_EQ(game.ActiveType(), GameCanvasType::ExitGameMenu);
    // The capture has to exist before the tap, because the line is logged while the tap is
    // handled.
    engine::LogCapture capture;
    ASSERT_TRUE(game.Tap("Canvas/ExitGameMenu/Card/ButtonOk"));
    EXPECT_TRUE(game.QuitRequested());
    EXPECT_TRUE(capture.Contains("Exiting game..."));
}

TEST(GameScene, TheRecordSurvivesARestart) {
    std::shared_ptr<platform::MemoryPreferencesStore> store;
    {
        // The inner scope ends the first game before the second starts. The shared pointer taken
        // from it keeps the store alive in between, and the second harness is given that same
        // store.
        GameHarness first;
        GameDataManager::SetDiamond(33);
        GameDataManager::SetSoundMuted(true);
        store = first.SharedStore();
    }
    GameHarness second(HarnessOptions{.store = store});
    EXPECT_EQ(GameDataManager::GetDiamond(), 33);
    EXPECT_TRUE(GameDataManager::IsSoundMuted());
}

} // namespace
