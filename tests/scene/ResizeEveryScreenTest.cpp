// A window that changes shape on every screen: the screen shown stays the one the player was on,
// laid out for the new shape (its wide twin in a wide window), in the player's colour scheme. The
// level screen, which keeps a board through any change of shape, has its own table of states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "menus/LevelsMenu.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

// The two shapes lie well to either side of square: 540 by 960 is a ratio of about 0.56, and 1280
// by 720 about 1.78.
constexpr int kTallWidth = 540;
constexpr int kTallHeight = 960;
constexpr int kWideWidth = 1280;
constexpr int kWideHeight = 720;

HarnessOptions WithoutAds() {
    HarnessOptions options;
    options.simulatedAds = false;
    return options;
}

// Every screen object that is shown, twins included.
std::vector<GameCanvasController*> ShownScreens(GameManager& manager) {
    // Twins are not entries of the list, so each screen is looked at together with its twin; a
    // screen without one gives null and is skipped. A result of two entries can therefore mean
    // that both shapes of one screen are shown at once.
    std::vector<GameCanvasController*> shown;
    for (const auto& screen : manager.canvasControllerList) {
        for (GameCanvasController* s : {screen.get(), screen->canvas4LowAspectRatio.get()}) {
            if (s != nullptr && s->gameObject()->activeSelf()) {
                shown.push_back(s);
            }
        }
    }
    return shown;
}

// The manager's answer holds the screen and, where there is one, its twin, so a size of 2 means
// that a wide shape exists.
bool HasTwin(GameManager& manager, GameCanvasType type) { return manager.GetCanvasAndTwin(type).size() == 2; }

class ResizeOnAScreen : public ::testing::TestWithParam<GameCanvasType> {};

// Opens the screen in dark mode, then turns the window wide, tall and wide again. After each turn
// exactly one screen object may be shown, and it has to be the active one, of the same type, in
// the right shape and colour. The second wide turn also covers a twin that has been shown and
// hidden before.
TEST_P(ResizeOnAScreen, KeepsTheScreenInTheShapeOfTheWindowAndTheColourScheme) {
    const GameCanvasType type = GetParam();
    GameHarness game(WithoutAds());
    GameManager& manager = game.Manager();
    // Set before the switch, so the screen is opened in dark mode; the loop then tests whether the
    // colour carries over to the other shape.
    GameDataManager::SetDarkMode(true);
    manager.SwitchCanvas(type, true);
    game.Frames(2);
    const engine::Color dark = manager.GetGameConfiguration()->darkModeOnMainBGColor;

    for (const auto& [width, height] :
         {std::pair{kWideWidth, kWideHeight}, std::pair{kTallWidth, kTallHeight}, std::pair{kWideWidth, kWideHeight}}) {
        game.Resize(width, height);
        game.Frames(2);
        const bool wide = width > height;
        const std::string where =
            std::string(GameCanvasTypeName(type)) + " at " + std::to_string(width) + "x" + std::to_string(height);
        ASSERT_EQ(game.ActiveType(), type) << where;
        const std::vector<GameCanvasController*> shown = ShownScreens(manager);
        // An ASSERT, since the next line reads shown[0], which must not happen on an empty list.
        ASSERT_EQ(shown.size(), 1u) << where;
        EXPECT_EQ(shown[0], game.ActiveScreen()) << where;
        // A wide window alone is not enough: at 1280 by 720 a screen without a twin keeps its only
        // shape and the flag stays false. In a tall window the flag is false for every screen.
        EXPECT_EQ(game.ActiveScreen()->isCanvas4LowAspectRatio, wide && HasTwin(manager, type)) << where;
        // The panel is optional; for a screen without one the colour check is left out.
        if (const engine::GameObject* panel = game.ActiveScreen()->canvasPanel.get()) {
            EXPECT_EQ(panel->GetComponent<engine::Image>()->color, dark) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, ResizeOnAScreen,
                         ::testing::Values(GameCanvasType::MainMenu, GameCanvasType::GameOverMenu,
                                           GameCanvasType::GamePausedMenu, GameCanvasType::LevelCompletedMenu,
                                           GameCanvasType::AllLevelsCompletedMenu, GameCanvasType::ExitGameMenu,
                                           GameCanvasType::LevelsMenu, GameCanvasType::GameSettingsMenu,
                                           GameCanvasType::StoreMenu),
                         [](const ::testing::TestParamInfo<GameCanvasType>& tested) {
                             return std::string(GameCanvasTypeName(tested.param));
                         });

TEST(ResizeOnTheMainMenu, DarkModeRepaintsBothShapesOfTheMainMenu) {
    GameHarness game(WithoutAds());
    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    ASSERT_TRUE(game.Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode"));
    ASSERT_TRUE(GameDataManager::IsDarkMode());
    const engine::Color dark = game.Manager().GetGameConfiguration()->darkModeOnMainBGColor;
    // The main menu is hidden behind the settings at this point, and both of its shapes are
    // checked, because either may be the next one shown.
    for (GameCanvasController* menu : game.Manager().GetCanvasAndTwin(GameCanvasType::MainMenu)) {
        EXPECT_EQ(menu->canvasPanel->GetComponent<engine::Image>()->color, dark) << menu->gameObject()->name();
    }
    // Back to the menu in a window that has turned wide meanwhile.
    game.Resize(kWideWidth, kWideHeight);
    // One frame for the new size to take effect while the settings are still up, so Back opens the
    // main menu in a window that is already wide.
    game.Frames(1);
    game.Back();
    ASSERT_EQ(game.ActiveType(), GameCanvasType::MainMenu);
    ASSERT_TRUE(game.ActiveScreen()->isCanvas4LowAspectRatio);
    EXPECT_EQ(game.ActiveScreen()->canvasPanel->GetComponent<engine::Image>()->color, dark);
}

TEST(ResizeOnTheMainMenu, TheConsentPanelStaysUpAndClosingItBringsBackTheButtonsOfTheShapeShown) {
    GameHarness game(WithoutAds());
    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonAbout"));
    // The panel sits directly under Canvas, not under a menu, so the same path finds it whichever
    // shape of the menu is shown.
    ASSERT_TRUE(game.IsShown("Canvas/PanelConsentForOpenUrl"));
    game.Resize(kWideWidth, kWideHeight);
    game.Frames(2);
    ASSERT_TRUE(game.ActiveScreen()->isCanvas4LowAspectRatio);
    EXPECT_TRUE(game.IsShown("Canvas/PanelConsentForOpenUrl"));
    // The twin takes over the state of the menu it replaces: while the panel is up, its buttons
    // stay hidden as well.
    EXPECT_FALSE(game.IsShown("Canvas/MainMenu4LowAspectRatio/ButtonIconGroup"));

    ASSERT_TRUE(game.Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonClose"));
    EXPECT_FALSE(game.IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_TRUE(game.IsShown("Canvas/MainMenu4LowAspectRatio/ButtonIconGroup"));
    // The tall menu has its buttons too, for when the window turns tall again.
    game.Resize(kTallWidth, kTallHeight);
    game.Frames(2);
    EXPECT_TRUE(game.IsShown("Canvas/MainMenu/ButtonIconGroup"));
}

TEST(ResizeOnTheLevelsMenu, TheOtherShapeShowsThePageThePlayerWasOn) {
    GameHarness game(WithoutAds());
    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonLevels"));
    ASSERT_TRUE(game.Tap(game.ActiveScreen()->gameObject()->Find("ButtonNextPage")));
    // Game time passes before the page index is read, and again after the tap on the previous-page
    // button below.
    game.Seconds(2.5f);
    // The cast gives null if the active screen is not a LevelsMenu, hence the check before it is
    // used.
    auto* tall = dynamic_cast<LevelsMenu*>(game.ActiveScreen());
    ASSERT_NE(tall, nullptr);
    ASSERT_EQ(tall->GetPageIndex(), 1);

    game.Resize(kWideWidth, kWideHeight);
    game.Frames(2);
    auto* wide = dynamic_cast<LevelsMenu*>(game.ActiveScreen());
    ASSERT_NE(wide, nullptr);
    // The two shapes are separate objects, each with its own page index, so the index of 1 has to
    // be handed over from one to the other.
    ASSERT_NE(wide, tall);
    EXPECT_EQ(wide->GetPageIndex(), 1);
    ASSERT_NE(wide->GetLevelsGroup(), nullptr);
    EXPECT_GT(wide->GetLevelsGroup()->childCount(), 0);
    EXPECT_EQ(tall->GetLevelsGroup(), nullptr) << "the hidden shape keeps no page";
    // The page buttons answer at once.
    ASSERT_TRUE(game.Tap(wide->gameObject()->Find("ButtonPreviousPage")));
    game.Seconds(2.5f);
    EXPECT_EQ(wide->GetPageIndex(), 0);
}

struct PortraitCase {
    int width;
    int height;
};

class PortraitWindow : public ::testing::TestWithParam<PortraitCase> {};

// Covers portrait windows squatter than 540 by 960: 320 by 480 is about 0.67, while 768 by 1024
// and 600 by 800 are both 0.75. The levels menu is opened too, since it has a wide twin that could
// be chosen by mistake.
TEST_P(PortraitWindow, NeverShowsAWideTwin) {
    HarnessOptions options = WithoutAds();
    options.width = GetParam().width;
    options.height = GetParam().height;
    GameHarness game(options);
    EXPECT_FALSE(game.ActiveScreen()->isCanvas4LowAspectRatio);
    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonLevels"));
    EXPECT_FALSE(game.ActiveScreen()->isCanvas4LowAspectRatio);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PortraitWindow,
                         ::testing::Values(PortraitCase{320, 480}, PortraitCase{768, 1024}, PortraitCase{600, 800}),
                         [](const ::testing::TestParamInfo<PortraitCase>& tested) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so the sizes are joined by a letter, as in 320x480.
                             return std::to_string(tested.param.width) + "x" + std::to_string(tested.param.height);
                         });

} // namespace
} // namespace zelvoria::testing
