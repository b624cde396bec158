/*
 * Presses F1 on a running board and checks that the keys panel shows and the level goes to its
 * pause screen, then that one back press hides the panel and leaves that screen up.
 */
#include <gtest/gtest.h>

#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

using KeysPanelOnABoardTest = LevelScreenTest;

TEST_F(KeysPanelOnABoardTest, F1OnARunningBoardPausesItFirstSoReadingTheKeysCostsNoTime) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    Harness().Key(engine::KeyCode::F1);
    EXPECT_TRUE(Harness().IsShown("KeysPanel/PanelKeys"));
    ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == GameCanvasType::GamePausedMenu; }));
    Harness().Back();
    EXPECT_FALSE(Harness().IsShown("KeysPanel/PanelKeys"));
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu) << "the back key closed the panel alone";
}

} // namespace
} // namespace zelvoria::testing
