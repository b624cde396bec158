// The keyboard focus over the screens and the overlays of the real game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

using engine::KeyCode;

constexpr const char* kConsent = "Canvas/PanelConsentForOpenUrl";
constexpr const char* kMessage = "Canvas/PanelDisplayMessageWindow";

// Plays the game with simulated ads off and reports on the focus in three ways: by the object's
// name, by its place in the scene tree and by what was drawn.
class KeyboardFocusOverScreens : public ::testing::Test {
protected:
    KeyboardFocusOverScreens() : _game(WithoutAds()) {}
    // Static, because the constructor calls it to initialise _game, before the fixture's own
    // members exist.
    static HarnessOptions WithoutAds() {
        HarnessOptions options;
        options.simulatedAds = false;
        return options;
    }

    [[nodiscard]] GameHarness& Game() { return _game; }
    [[nodiscard]] engine::KeyboardFocus& Focus() { return _game.Engine().keyboardFocus(); }
    // Gives a text even when nothing is focused, so a failed comparison can still print where the
    // focus was.
    [[nodiscard]] std::string Focused() {
        const engine::GameObject* focused = Focus().focused();
        return focused != nullptr ? focused->name() : "<nothing>";
    }
    [[nodiscard]] bool FocusIsInside(const char* path) {
        const engine::GameObject* focused = Focus().focused();
        return focused != nullptr && focused->IsChildOf(_game.Find(path));
    }
    // Goes by colour in the last draw list, so it tells what reached the screen and not what the
    // focus says of itself. Anything else drawn in one of these two colours would be counted too.
    [[nodiscard]] int OutlineQuads() {
        int count = 0;
        for (const engine::DrawCommand& command : _game.Renderer().LastDrawList().commands) {
            const auto* quad = std::get_if<engine::DrawQuad>(&command);
            count += quad != nullptr && (quad->color == engine::KeyboardFocus::kOutlineDark ||
                                         quad->color == engine::KeyboardFocus::kOutlineLight)
                         ? 1
                         : 0;
        }
        return count;
    }

private:
    GameHarness _game;
};

TEST_F(KeyboardFocusOverScreens, TheHighestOverlayUpTakesTheFocusAndGivesItBackWhenItGoes) {
    // The first arrow puts the focus on ButtonPlay; it takes another one to move on from there.
    Game().Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "ButtonPlay");

    Game().Manager().DisplayConsentForOpenUrl("our web site", "https://zelvoria.example/", nullptr);
    Game().Frames(2);
    EXPECT_TRUE(FocusIsInside(kConsent)) << "the focus is on " << Focused();
    // The order matters for the check after the loop: Right reaches ButtonOpen, and the last Down
    // must leave the focus there.
    for (const KeyCode key : {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::Down}) {
        Game().Key(key);
        EXPECT_TRUE(FocusIsInside(kConsent)) << "an arrow took the focus out of the panel, to " << Focused();
    }
    ASSERT_EQ(Focused(), "ButtonOpen") << "Right goes from Not now to Open";

    Game().Manager().DisplayMessage("Something to read");
    Game().Frames(2);
    EXPECT_EQ(Focused(), "PanelDisplayMessageWindow") << "the message is higher than the panel";
    Game().Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "PanelDisplayMessageWindow") << "it offers nothing else";
    Game().Key(KeyCode::Enter);
    EXPECT_FALSE(Game().IsShown(kMessage)) << "Return answers a message as the back key does";
    EXPECT_TRUE(Game().IsShown(kConsent)) << "and only the message";
    Game().Frames(1);
    EXPECT_EQ(Focused(), "ButtonOpen") << "back on the button it was on";

    // Space presses the focused button as well: ButtonOpen opens the address given above and
    // closes the panel.
    Game().Key(KeyCode::Space);
    EXPECT_EQ(Game().Browser().openedUrls, (std::vector<std::string>{"https://zelvoria.example/"}));
    EXPECT_FALSE(Game().IsShown(kConsent));
    Game().Frames(1);
    EXPECT_EQ(Focused(), "ButtonPlay") << "back where it was on the screen under the panel";
}

TEST_F(KeyboardFocusOverScreens, AClickHidesItAndAnArrowShowsItAgain) {
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "ButtonLevels");
    // Eight quads are what one shown focus draws here; the count falls to 0 with the click and is
    // 8 again once the focus is back.
    EXPECT_EQ(OutlineQuads(), 8);

    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonStore"));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::StoreMenu);
    EXPECT_FALSE(Focus().IsShown());
    EXPECT_EQ(OutlineQuads(), 0);
    // This press is used up by showing the focus again, so the store stays open.
    Game().Key(KeyCode::Enter);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::StoreMenu) << "Return on a hidden focus presses nothing";
    EXPECT_TRUE(Focus().IsShown());
    EXPECT_TRUE(FocusIsInside("Canvas/StoreMenu")) << "it shows on the screen the player is on: " << Focused();
    EXPECT_EQ(OutlineQuads(), 8);
}

TEST_F(KeyboardFocusOverScreens, ReturnPressesAButtonWithItsOwnSound) {
    Game().Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "ButtonPlay");
    // Six more arrows lead from ButtonPlay to ButtonSettings; another button on the way would
    // change that number.
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Down);
    ASSERT_EQ(Focused(), "ButtonSettings");
    // Cleared right before the press, as it is before the click below, so each list holds the
    // sounds of one press only.
    Game().Audio().ClearStartedClips();
    Game().Key(KeyCode::Enter);
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
    // A copy, since the list is cleared again before the click.
    const std::vector<std::string> byKey = Game().Audio().StartedClips();

    Game().Back();
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    Game().Audio().ClearStartedClips();
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
    // Without this check two silent presses would compare as equal and the test would pass.
    EXPECT_FALSE(byKey.empty());
    EXPECT_EQ(byKey, Game().Audio().StartedClips()) << "the same sounds as a click";
}

} // namespace
} // namespace zelvoria::testing
