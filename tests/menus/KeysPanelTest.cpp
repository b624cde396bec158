/*
 * Checks the panel that lists the keys: F1 or the settings button opens it over the current
 * screen, and while it is up it takes the back key and the taps for itself. The expected texts
 * come from kKeyList, so a changed entry needs no change here.
 */
#include <string>

#include "MenuTest.h"
#include "shell/KeyList.h"

namespace zelvoria::testing {
namespace {

// The panel has a root of its own beside Canvas, where the screens are.
constexpr const char* kPanel = "KeysPanel/PanelKeys";

class KeysPanelTest : public MenuTest {
protected:
    [[nodiscard]] bool PanelShown() { return Game().IsShown(kPanel); }
    // Rows count from zero as in kKeyList, while the objects count from one: Cell(0, "TextAction")
    // reads Card/Row1/TextAction.
    [[nodiscard]] std::string Cell(std::size_t row, const char* column) {
        return TextOf(std::string(kPanel) + "/Card/Row" + std::to_string(row + 1) + "/" + column);
    }
};

TEST_F(KeysPanelTest, F1ShowsTheKeyListOverTheScreenAndTheBackKeyClosesItAlone) {
    ASSERT_FALSE(PanelShown());
    Game().Key(engine::KeyCode::F1);
    ASSERT_TRUE(PanelShown());
    for (std::size_t i = 0; i < kKeyList.size(); ++i) {
        SCOPED_TRACE(kKeyList[i].keyboard);
        EXPECT_EQ(Cell(i, "TextKeyboard"), kKeyList[i].keyboard);
        // An action without a gamepad button shows an en dash and not an empty cell.
        EXPECT_EQ(Cell(i, "TextGamepad"), kKeyList[i].gamepad.empty() ? "\u2013" : kKeyList[i].gamepad);
        EXPECT_EQ(Cell(i, "TextAction"), kKeyList[i].action);
    }
    ClearSounds();
    Game().Back();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu) << "the main menu never heard the key";
    EXPECT_EQ(Started("button_back"), 1);

    // F1 again closes it as well as it opens it.
    Game().Key(engine::KeyCode::F1);
    ASSERT_TRUE(PanelShown());
    Game().Key(engine::KeyCode::F1);
    EXPECT_FALSE(PanelShown());
}

TEST_F(KeysPanelTest, TheSettingsButtonOpensItAndItsBackButtonClosesIt) {
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    ClearSounds();
    ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonKeys"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Started("button_click"), 1);
    // Taps go to the panel alone while it is up.
    EXPECT_FALSE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonBack") &&
                 Game().ActiveType() != GameCanvasType::GameSettingsMenu);
    // Whether Tap() reports the covered button as hit does not matter, as long as the settings
    // stay open.
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
    ASSERT_TRUE(Game().Tap(std::string(kPanel) + "/Card/ButtonBack"));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
}

} // namespace
} // namespace zelvoria::testing
