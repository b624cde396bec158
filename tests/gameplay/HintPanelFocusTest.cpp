// The keyboard focus follows the hint panel: it goes into the panel when the panel opens over the
// board, stays among its buttons, and comes back to the hint button when it closes.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/hint/PanelShowTargetToFind.h"

namespace zelvoria::testing {
namespace {

class HintPanelFocus : public LevelScreenTest {
protected:
    [[nodiscard]] engine::KeyboardFocus& Focus() { return Harness().Engine().keyboardFocus(); }
    [[nodiscard]] static bool Inside(const engine::GameObject* object, const engine::GameObject* root) {
        for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
            if (o == root) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HintPanelFocus, OpeningThePanelMovesTheFocusIntoItAndClosingItBringsItBack) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    engine::GameObject* hintButton = Harness().Find("Canvas/GameUI/Hud/ButtonShowTargetToFind");
    ASSERT_NE(hintButton, nullptr);
    // The player walks the focus up to the hint button and presses it, as with the keyboard alone.
    Harness().Key(engine::KeyCode::Up);
    for (int step = 0; step < 12 && Focus().focused() != hintButton; ++step) {
        Harness().Key(step < 6 ? engine::KeyCode::Up : engine::KeyCode::Right);
    }
    ASSERT_EQ(Focus().focused(), hintButton);
    Harness().Key(engine::KeyCode::Enter);
    const engine::GameObject* panel = level->_panelShowTargetToFind->gameObject();
    ASSERT_TRUE(level->_panelShowTargetToFind->IsPanelDisplaying());

    ASSERT_TRUE(Harness().WaitUntil([&] { return Inside(Focus().focused(), panel); }, 2));
    EXPECT_TRUE(Focus().IsShown());
    // Arrows keep it among the panel's buttons; none leads back to the hint button under it.
    for (const engine::KeyCode key :
         {engine::KeyCode::Up, engine::KeyCode::Right, engine::KeyCode::Up, engine::KeyCode::Left}) {
        Harness().Key(key);
        EXPECT_TRUE(Inside(Focus().focused(), panel)) << "on " << Focus().focused()->name();
    }

    level->OnShowTargetToFindCloseClicked();
    ASSERT_TRUE(Harness().WaitUntil([&] { return Focus().focused() == hintButton; }, 2));
}

} // namespace
} // namespace zelvoria::testing
