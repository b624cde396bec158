// The about screen, reached from the settings screen: share the game, the studio's two video
// pages, back to the main menu.

#include <gtest/gtest.h>

#include <string>

#include "menus/AboutMenu.h"
#include "menus/MenuTest.h"
#include "platform/share/DesktopShareSheet.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

using platform::ShareResult;

// Ends in a slash so that a button's name can be appended as it is. The wide twin has a path of
// its own.
constexpr const char* kAbout = "Canvas/AboutMenu/ButtonIconGroup/";

class AboutMenuTest : public MenuTest {
protected:
    // From the main menu through the settings screen, as a player gets there.
    void Open() {
        // Both taps must land in this order, since the about button is on the settings screen. A
        // failed assertion leaves Open but not the test that called it.
        ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
        ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonAbout"));
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::AboutMenu);
        // The taps on the way here start sounds too. Dropping them makes Started count from the
        // open about screen, which the expected counts of 1 and 0 rely on.
        ClearSounds();
    }
    [[nodiscard]] std::size_t ShareRequests() { return Game().ShareSheet().Requests().size(); }
};

// One row of the button table. A null page means that the browser stays unused, and shares decides
// between one share request and none.
struct ButtonCase {
    const char* name;
    const char* button;
    const char* sound;
    // What the button leads to: a page opened (its configuration value), a share, or the main menu.
    std::string GameConfiguration::*page;
    bool shares;
    GameCanvasType screenAfter;
};

// AboutMenuTest already brings the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class AboutMenuButtons : public AboutMenuTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AboutMenuButtons, DoWhatTheirTableSays) {
    const ButtonCase& c = GetParam();
    Open();
    ASSERT_TRUE(Game().Tap(std::string(kAbout) + c.button));
    EXPECT_EQ(Started(c.sound), 1);
    EXPECT_EQ(Game().ActiveType(), c.screenAfter);
    EXPECT_FALSE(Game().IsShown("Canvas/PanelConsentForOpenUrl")); // no consent asked
    if (c.page != nullptr) {
        ASSERT_EQ(Game().Browser().openedUrls.size(), 1u);
        EXPECT_EQ(Game().Browser().openedUrls[0], Configuration().*c.page);
        // Two empty strings would pass the comparison above, so a page left empty in the
        // configuration is caught here.
        EXPECT_FALSE((Configuration().*c.page).empty());
    } else {
        EXPECT_TRUE(Game().Browser().openedUrls.empty());
    }
    // The buttons that do not share are held to zero requests. For the one that does, the
    // assertion also guards the read of the first request below.
    ASSERT_EQ(ShareRequests(), c.shares ? 1u : 0u);
    if (c.shares) {
        const platform::ShareContent& content = Game().ShareSheet().Requests()[0].content;
        EXPECT_TRUE(content.file.empty()); // the game's link, no picture
        EXPECT_EQ(content.subject, Configuration().shareLevelSubject);
        EXPECT_EQ(content.text, Configuration().shareLevelText);
        EXPECT_EQ(content.url, Configuration().shareLevelUrl);
    }
}

// The name in front of a row ends the test's name, as in
// Table/AboutMenuButtons.DoWhatTheirTableSays/Back, so the names must differ and hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, AboutMenuButtons,
    ::testing::Values(ButtonCase{"Share", "ButtonShareApp", "button_click", nullptr, true, GameCanvasType::AboutMenu},
                      ButtonCase{"ShortVideos", "ButtonTiktokAccount", "button_click",
                                 &GameConfiguration::tiktokAccountUrl, false, GameCanvasType::AboutMenu},
                      ButtonCase{"VideoChannel", "ButtonYoutubeAccount", "button_click",
                                 &GameConfiguration::youtubeChannelUrl, false, GameCanvasType::AboutMenu},
                      ButtonCase{"Back", "ButtonBack", "button_back", nullptr, false, GameCanvasType::MainMenu}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AboutMenuTest, TheStudiosMarkIsAPictureWithNothingToTap) {
    Open();
    const engine::GameObject* mark = Game().Find("Canvas/AboutMenu/StudioMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsActiveInHierarchy());
    EXPECT_TRUE(mark->GetComponentsInChildren<engine::Button>().empty());
    EXPECT_EQ(mark->GetComponentInParent<engine::Button>(), nullptr);
}

TEST_F(AboutMenuTest, TheBackKeyReturnsToTheMainMenuWithItsMusicStillPlaying) {
    // The music has to sound before Open clears the record of sounds; then a count of 0 at the end
    // means it played on without a new start.
    ASSERT_TRUE(Game().WaitUntil([&] { return IsSounding("music_menu_1"); }, 2));
    Open();
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    EXPECT_EQ(Started("music_menu_1"), 0); // not started again
    EXPECT_TRUE(IsSounding("music_menu_1"));
}

TEST_F(AboutMenuTest, AShareLogsItsResultAndWhileItIsOpenTheBackKeyAndShareWait) {
    Open();
    ASSERT_TRUE(Game().Tap(std::string(kAbout) + "ButtonShareApp"));
    // The second tap is still delivered, so Tap returns true, but the open share keeps the number
    // of requests at one.
    ASSERT_TRUE(Game().Tap(std::string(kAbout) + "ButtonShareApp"));
    EXPECT_EQ(ShareRequests(), 1u);
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::AboutMenu);

    engine::LogCapture log;
    ASSERT_TRUE(Game().ShareSheet().AnswerLast(ShareResult::Shared, "email"));
    Game().Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Share result: Shared, selected app: email"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::AboutMenu);
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
}

TEST_F(AboutMenuTest, OnTheDesktopTheBackKeyClosesTheSharePanelFirstAndThenLeaves) {
    platform::DesktopShareSheet sheet(platform::DesktopShareSheet::Routes{});
    HarnessOptions options;
    options.desktopShareSheet = &sheet;
    Restart(options);
    Open();
    ASSERT_TRUE(Game().Tap(std::string(kAbout) + "ButtonShareApp"));
    ASSERT_TRUE(Game().IsShown("SharePanel/PanelSheet"));
    // No picture to save, so no such target; the words can still be copied.
    EXPECT_FALSE(Game().IsShown("SharePanel/PanelSheet/Card/ButtonSavePicture"));
    EXPECT_FALSE(Game().IsShown("SharePanel/PanelSheet/Card/PreviewFrame"));
    EXPECT_TRUE(Game().IsShown("SharePanel/PanelSheet/Card/ButtonCopy"));
    engine::LogCapture log;
    // Closing the panel counts as an answer to the share, so a result is logged although no app
    // was chosen.
    Game().Back();
    EXPECT_FALSE(Game().IsShown("SharePanel/PanelSheet"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::AboutMenu);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Share result: NotShared, selected app: "));
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    // The game's share panel lets go of the sheet as it goes, so the game ends before the sheet does.
    Stop();
}

TEST_F(AboutMenuTest, TheMainMenusAboutButtonStillAsksToOpenTheWebSite) {
    // This button has the same name as the settings screen's ButtonAbout but leads elsewhere: no
    // switch to the about screen, just the consent panel over the main menu.
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonAbout"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_TRUE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
}

TEST_F(AboutMenuTest, AWideWindowShowsItsTwin) {
    HarnessOptions options;
    options.width = 1280;
    options.height = 720;
    Restart(options);
    // The plain AboutMenu type is asked for; the 1280 by 720 window is what makes the manager show
    // the twin.
    Manager().SwitchCanvas(GameCanvasType::AboutMenu, true);
    Game().Frames(1);
    ASSERT_NE(Game().ActiveScreen(), nullptr);
    EXPECT_TRUE(Game().ActiveScreen()->isCanvas4LowAspectRatio);
    EXPECT_TRUE(Game().IsShown("Canvas/AboutMenu4LowAspectRatio/ButtonIconGroup/ButtonShareApp"));
}

} // namespace
} // namespace zelvoria::testing
