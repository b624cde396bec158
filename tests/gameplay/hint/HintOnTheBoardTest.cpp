// The hint on the real level screen: paid on a board, free again on that board, paid again on the
// next one.
#include <gtest/gtest.h>

#include <memory>

#include "data/GameDataManager.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

// Plays two boards in a row through the whole game and follows the diamond count to see when the
// hint is charged. The harness is built afresh for each test, and the helpers look up the level
// screen on every call instead of keeping a pointer to it. Diamonds, level and lives must be set
// before the switch to the game canvas.
class HintOnTheBoard : public ::testing::Test {
protected:
    HintOnTheBoard() {
        HarnessOptions options;
        options.simulatedAds = false;
        game = std::make_unique<GameHarness>(options);
    }

    // Null whenever another screen is active, which is why Hint and BoardRunning test it before
    // use.
    [[nodiscard]] ShortV2GameController* Level() { return dynamic_cast<ShortV2GameController*>(game->ActiveScreen()); }
    [[nodiscard]] PanelShowTargetToFind* Hint() {
        ShortV2GameController* level = Level();
        return level != nullptr ? level->_panelShowTargetToFind.get() : nullptr;
    }
    // True only while the clock has started and not stopped, the game is unlocked and the odd tile
    // exists, so a tap on that tile can count as an answer.
    [[nodiscard]] bool BoardRunning() {
        ShortV2GameController* level = Level();
        return level != nullptr && level->IsProgressStarted() && !level->IsProgressStopped() &&
               !game->Manager().IsGameLocked() && level->GetPuzzleOddObject() != nullptr;
    }
    bool WaitForRunningBoard() {
        return game->WaitUntil([this] { return BoardRunning(); }, 40.0f);
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(HintOnTheBoard, IsPaidOnceABoardAndAgainOnTheNext) {
    // Pays for two hints at 25 each: 60 becomes 35 after the first.
    GameDataManager::SetDiamond(60);
    GameDataManager::SetLevelIndex(0);
    GameDataManager::SetLevelSubIndex(0);
    GameDataManager::SetLife(3);
    game->Manager().SwitchCanvas(GameCanvasType::GameUI);
    ASSERT_TRUE(WaitForRunningBoard());

    Level()->OnShowTargetToFindClicked();
    game->Frames(1);
    ASSERT_TRUE(Hint()->IsPanelDisplaying());
    EXPECT_TRUE(Hint()->IsTargetSpriteShown());
    EXPECT_EQ(GameDataManager::GetDiamond(), 35);
    Level()->OnShowTargetToFindCloseClicked();
    game->Frames(1);
    EXPECT_FALSE(Hint()->IsPanelDisplaying());

    // Opened a second time on the same board, the panel shows the target again and the count stays
    // at 35.
    Level()->OnShowTargetToFindClicked();
    game->Frames(1);
    EXPECT_TRUE(Hint()->IsTargetSpriteShown());
    EXPECT_EQ(GameDataManager::GetDiamond(), 35);
    Level()->OnShowTargetToFindCloseClicked();
    game->Frames(1);

    ASSERT_TRUE(game->Tap(Level()->GetPuzzleOddObject()->gameObject()));
    game->Frames(1);
    ASSERT_TRUE(WaitForRunningBoard());
    // Proves that the wait ended on the next board and not on the one just answered.
    ASSERT_EQ(GameDataManager::GetLevelSubIndex(), 1);
    // The correct answer earns diamonds too, so the second charge is measured from this new count
    // and not from 35.
    const std::int32_t earned = GameDataManager::GetDiamond();
    ASSERT_GT(earned, 35);

    Level()->OnShowTargetToFindClicked();
    game->Frames(1);
    EXPECT_TRUE(Hint()->IsTargetSpriteShown());
    EXPECT_EQ(GameDataManager::GetDiamond(), earned - 25);
}

} // namespace
} // namespace zelvoria::testing
