/*
 * Runs the ways a player reaches a web page on different desktops and checks where the address
 * ends up. A route names a start screen, the buttons to tap and the configuration field with the
 * address; a desktop says whether the fake browser and clipboard work. The parameterised test sets
 * the fakes first, then taps through, then compares what they recorded. A second fixture covers an
 * answer that comes back after its panel is destroyed.
 */
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MenuTest.h"
#include "menus/PageOpener.h"
#include "platform/browser/ISystemBrowser.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

// Every way the player opens a page: the screen it starts from, what is tapped, and the page.
struct PageRoute {
    const char* name;
    GameCanvasType screen;
    std::vector<std::string> taps;
    // A pointer to member rather than a copied string, so the address is read from the running
    // game's configuration inside the test, not when the table is built.
    std::string GameConfiguration::*page;

    friend void PrintTo(const PageRoute& r, std::ostream* out) { *out << r.name; }
};

// The desktop the game runs on.
struct Desktop {
    const char* name;
    bool browser;
    bool clipboardWorks;
    const char* message; // empty: none

    friend void PrintTo(const Desktop& d, std::ostream* out) { *out << d.name; }
};

const std::vector<PageRoute>& Routes() {
    static const std::vector<PageRoute> routes = {
        {"WebSiteFromTheMainMenu",
         GameCanvasType::MainMenu,
         {"Canvas/MainMenu/ButtonIconGroup/ButtonAbout", "Canvas/PanelConsentForOpenUrl/Card/ButtonOpen"},
         &GameConfiguration::websiteUrl},
        {"PrivacyPolicyFromTheSettings",
         GameCanvasType::GameSettingsMenu,
         {"Canvas/GameSettingsMenu/ButtonIconGroup/ButtonPrivacyPolicy",
          "Canvas/PanelConsentForOpenUrl/Card/ButtonOpen"},
         &GameConfiguration::privacyPolicyUrl},
        {"ShortVideosFromAbout",
         GameCanvasType::AboutMenu,
         {"Canvas/AboutMenu/ButtonIconGroup/ButtonTiktokAccount"},
         &GameConfiguration::tiktokAccountUrl},
        {"VideoChannelFromAbout",
         GameCanvasType::AboutMenu,
         {"Canvas/AboutMenu/ButtonIconGroup/ButtonYoutubeAccount"},
         &GameConfiguration::youtubeChannelUrl},
    };
    return routes;
}

// A working browser with a broken clipboard is not listed: when the page opens, the test expects
// the clipboard to stay untouched.
constexpr Desktop kDesktops[] = {
    {"WithABrowser", true, true, ""},
    {"WithoutABrowser", false, true, kNoBrowserAddressCopiedMessage},
    {"WithoutABrowserOrAClipboard", false, false, kNoBrowserMessage},
};

// MenuTest already brings the googletest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class OpeningAPage : public MenuTest, public ::testing::WithParamInterface<std::tuple<PageRoute, Desktop>> {};

TEST_P(OpeningAPage, EndsInTheBrowserOrTellsThePlayerWhereTheAddressIs) {
    const auto& [route, desktop] = GetParam();
    Game().Browser().noBrowser = !desktop.browser;
    Game().Clipboard().refuse = !desktop.clipboardWorks;
    // The fixture already starts on the main menu, so only the other screens need a switch and a
    // frame to settle.
    if (route.screen != GameCanvasType::MainMenu) {
        Manager().SwitchCanvas(route.screen, true);
        Game().Frames(1);
    }
    for (const std::string& tap : route.taps) {
        // A missed tap ends the test here, since the next tap and the checks depend on it.
        ASSERT_TRUE(Game().Tap(tap)) << tap;
    }
    Game().Frames(1);
    // The configured text goes through NormaliseWebAddress first, because the fakes are expected
    // to record the normalised form.
    const std::string address = platform::NormaliseWebAddress(Configuration().*route.page);
    ASSERT_FALSE(address.empty());

    EXPECT_EQ(MessageShown(), desktop.message);
    if (desktop.browser) {
        EXPECT_EQ(Game().Browser().openedUrls, std::vector<std::string>{address});
        EXPECT_TRUE(Game().Clipboard().copied.empty());
    } else {
        EXPECT_EQ(Game().Browser().failedUrls, std::vector<std::string>{address});
        EXPECT_EQ(Game().Clipboard().copied,
                  desktop.clipboardWorks ? std::vector<std::string>{address} : std::vector<std::string>{});
        // The message goes as any other does, and the screen the player was on is still there.
        Game().Seconds(3.5f);
        EXPECT_EQ(MessageShown(), "");
        EXPECT_EQ(Game().ActiveType(), route.screen);
    }
}

// Four routes times three desktops give twelve tests, named by joining both names, such as
// ShortVideosFromAboutWithoutABrowser. The joined names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EveryPageOnEveryDesktop, OpeningAPage,
                         ::testing::Combine(::testing::ValuesIn(Routes()), ::testing::ValuesIn(kDesktops)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
                         });

class PageOpenerTest : public MenuTest {};

class Asker final : public engine::Component {};

// With no browser, a delivered verdict would show a message and copy the address, so silence on
// both proves it was dropped. The owner has to be destroyed before the frames run, or the verdict
// would find it alive.
TEST_F(PageOpenerTest, AVerdictForAPanelThatIsGoneIsDropped) {
    Game().Browser().noBrowser = true;
    engine::GameObject* object = engine::GameObject::Create("ShortLivedPanel");
    auto* owner = object->AddComponent<Asker>();
    OpenPageForThePlayer(*owner, &Game().Browser(), &Game().Clipboard(), "https://zelvoria.example");
    engine::DestroyImmediate(object);
    Game().Frames(2);
    EXPECT_EQ(MessageShown(), "");
    EXPECT_TRUE(Game().Clipboard().copied.empty());
}

} // namespace
} // namespace zelvoria::testing
