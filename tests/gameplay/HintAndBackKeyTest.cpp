// The level screen's hint button and back key, and the way back from a level that never loads.

#include <gtest/gtest.h>

#include "gameplay/LevelScreenFixture.h"
#include "gameplay/hint/PanelShowTargetToFind.h"

namespace zelvoria::testing {
namespace {

// Taps and back-key presses go in through the harness, and the results are read from the active
// screen, the canvas paths, the lock and the saved diamonds. The first two tests set the diamonds
// before Play(), because opening the hint spends them. The last test breaks a level's data before
// the level screen opens and so cannot use Play(), which expects a running board.
class HintAndBackKeyTest : public LevelScreenTest {
protected:
    [[nodiscard]] bool HintShown() { return Harness().IsShown("Canvas/GameUI/PanelShowTargetToFind"); }
    [[nodiscard]] bool BoardShown() { return Level()->GetPuzzleObjectsGridLayoutGroup()->activeSelf(); }
};

TEST_F(HintAndBackKeyTest, TheHintCoversTheBoardAndStopsTheClockUntilClosed) {
    GameDataManager::SetDiamond(30);
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_buttonShowTargetToFindText->text, "25x");
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
    EXPECT_TRUE(IsLocked());
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(BoardShown());
    EXPECT_TRUE(level->_panelShowTargetToFind->IsPanelDisplaying());
    // The hint costs the 25 shown on the button: 30 - 25 leaves 5.
    EXPECT_EQ(GameDataManager::GetDiamond(), 5);
    const float left = level->GetTimeLeft();
    Harness().Seconds(2);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);

    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/PanelShowTargetToFind/Card/ButtonClose"));
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(BoardShown());
    EXPECT_FALSE(IsLocked());
    Harness().Seconds(1);
    // A full second has passed since the close; the 0.9 leaves about six frames of slack for the
    // clock to start again.
    EXPECT_LT(level->GetTimeLeft(), left - 0.9f);
}

TEST_F(HintAndBackKeyTest, TheBackKeyClosesTheHintFirstThenPauses) {
    GameDataManager::SetDiamond(30);
    ASSERT_NE(Play(0, 1, 3), nullptr);
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
    ASSERT_TRUE(HintShown());

    // The back key has to undo the same three things as the close button: the panel, the hidden
    // board and the lock. The canvas stays GameUI, which is what lets the second press mean pause.
    Harness().Back();
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(BoardShown());
    EXPECT_FALSE(IsLocked());
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);

    Harness().Back();
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    EXPECT_TRUE(IsLocked());
}

TEST_F(HintAndBackKeyTest, ALevelThatNeverLoadsOffersTheWayBackToTheMenu) {
    // A picture that is not among the resources: the level can never finish loading.
    Configuration().puzzleLevels[4]->puzzleLevelDataList[0].puzzleSameObjectSpriteReference = "levels/missing.png";
    // The indices are set by hand, after the picture reference is changed, so the screen meets the
    // missing picture on its first load.
    GameDataManager::SetLevelIndex(4);
    GameDataManager::SetLevelSubIndex(0);
    Harness().Manager().SwitchCanvas(GameCanvasType::GameUI);
    constexpr const char* kBack = "PanelLevelLoading/LevelLoadingPanel/ButtonBackToMainMenu";
    ASSERT_TRUE(WaitFor([&] { return Harness().IsShown(kBack); }, 25));
    EXPECT_FALSE(IsBoardRunning());
    ASSERT_TRUE(Harness().Tap(kBack));
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_FALSE(Harness().IsShown("PanelLevelLoading/LevelLoadingPanel"));
}

} // namespace
} // namespace zelvoria::testing
