// The back key while something covers a menu: a rewarded video of the simulated network, the
// consent panel, the message window. The key belongs to what covers the screen; the screen under
// it never hears it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/GameDataManager.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kAd = "SimulatedAdsOverlay/FullScreenAd";

// A video of each menu that offers one, watched for a while, then the back key.
struct VideoCase {
    const char* name;
    GameCanvasType screen;
    // Opens the screen's offer and starts its video.
    std::function<void(GameHarness&)> startVideo;
    float watchSeconds; // the sample video runs 5 s
    // Where the player is and what they have after the video.
    std::function<void(GameHarness&)> expect;

    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

void Tap(GameHarness& game, const std::string& path) { ASSERT_TRUE(game.Tap(path)) << path; }

HarnessOptions WithoutAds() {
    HarnessOptions options;
    options.simulatedAds = false;
    return options;
}

const VideoCase kVideoCases[] = {
    {"LevelCompletedBeforeTheReward", GameCanvasType::LevelCompletedMenu,
     [](GameHarness& game) {
         Tap(game, "Canvas/LevelCompletedMenu/ButtonIconGroup/ButtonRewardedAd");
         Tap(game, "Canvas/LevelCompletedMenu/PanelGetExtraLife/Card/ButtonWatch");
     },
     1.0f,
     [](GameHarness& game) {
         EXPECT_EQ(game.ActiveType(), GameCanvasType::LevelCompletedMenu) << "the next level did not start";
         EXPECT_EQ(GameDataManager::GetLife(), 2);
         EXPECT_TRUE(game.IsShown("Canvas/LevelCompletedMenu/PanelGetExtraLife"));
     }},
    {"LevelCompletedAfterTheReward", GameCanvasType::LevelCompletedMenu,
     [](GameHarness& game) {
         Tap(game, "Canvas/LevelCompletedMenu/ButtonIconGroup/ButtonRewardedAd");
         Tap(game, "Canvas/LevelCompletedMenu/PanelGetExtraLife/Card/ButtonWatch");
     },
     6.0f,
     [](GameHarness& game) {
         EXPECT_EQ(game.ActiveType(), GameCanvasType::LevelCompletedMenu) << "the next level did not start";
         EXPECT_EQ(GameDataManager::GetLife(), 3);
         EXPECT_FALSE(game.IsShown("Canvas/LevelCompletedMenu/PanelGetExtraLife"));
         EXPECT_FALSE(game.IsShown("Canvas/LevelCompletedMenu/ButtonIconGroup/ButtonRewardedAd"));
     }},
    {"ContinueBeforeTheReward", GameCanvasType::GameOverMenu,
     [](GameHarness& game) {
         Tap(game, "Canvas/GameOverMenu/ButtonIconGroup/Buttons/ButtonContinueWithRewardedAd");
         Tap(game, "Canvas/GameOverMenu/PanelContinueWithRewardedAd/Card/ButtonWatch");
     },
     1.0f,
     [](GameHarness& game) {
         EXPECT_EQ(game.ActiveType(), GameCanvasType::GameOverMenu);
         EXPECT_EQ(GameDataManager::GetLife(), 0);
     }},
    {"ContinueAfterTheReward", GameCanvasType::GameOverMenu,
     [](GameHarness& game) {
         Tap(game, "Canvas/GameOverMenu/ButtonIconGroup/Buttons/ButtonContinueWithRewardedAd");
         Tap(game, "Canvas/GameOverMenu/PanelContinueWithRewardedAd/Card/ButtonWatch");
     },
     6.0f,
     [](GameHarness& game) {
         // The game goes on where it was lost, with three lives.
         EXPECT_EQ(game.ActiveType(), GameCanvasType::GameUI);
         EXPECT_EQ(GameDataManager::GetLife(), 3);
         EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 1);
     }},
    {"StoreBeforeTheReward", GameCanvasType::StoreMenu,
     [](GameHarness& game) { Tap(game, "Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours"); }, 1.0f,
     [](GameHarness& game) {
         EXPECT_EQ(game.ActiveType(), GameCanvasType::StoreMenu);
         // The pause between two videos, then the item is offered again, the count unchanged.
         game.Seconds(16.0f);
         EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
         EXPECT_FALSE(game.IsShown("Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours/ImagePleaseWait"));
     }},
    {"StoreAfterTheReward", GameCanvasType::StoreMenu,
     [](GameHarness& game) { Tap(game, "Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours"); }, 6.0f,
     [](GameHarness& game) {
         EXPECT_EQ(game.ActiveType(), GameCanvasType::StoreMenu);
         game.Seconds(16.0f);
         EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 1);
         EXPECT_FALSE(game.IsShown("Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours/ImagePleaseWait"));
     }},
};

class BackKeyOnAMenuVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(BackKeyOnAMenuVideo, ClosesTheVideoAsItsCloseButtonWouldAndNothingElse) {
    const VideoCase& c = GetParam();
    GameHarness game;
    // The videos load while the main menu is up.
    game.Seconds(2.0f);
    GameDataManager::SetLife(c.screen == GameCanvasType::GameOverMenu ? 0 : 2);
    GameDataManager::SetStar(0);
    // Lost on a level's second board: the game over screen offers a continue.
    GameDataManager::SetLevelSubIndex(1);
    game.Manager().SwitchCanvas(c.screen);
    game.Frames(1);
    c.startVideo(game);
    ASSERT_TRUE(game.IsShown(kAd));

    game.Seconds(c.watchSeconds);
    game.Back();
    game.Frames(2);
    EXPECT_FALSE(game.IsShown(kAd)) << "the back key closes the video";
    c.expect(game);
}

INSTANTIATE_TEST_SUITE_P(Videos, BackKeyOnAMenuVideo, ::testing::ValuesIn(kVideoCases),
                         [](const ::testing::TestParamInfo<VideoCase>& tested) {
                             return std::string(tested.param.name);
                         });

struct ConsentCase {
    const char* name;
    GameCanvasType screen;
    const char* askButton;
    const char* buttonGroup;

    friend void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }
};

class BackKeyOnTheConsentPanel : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(BackKeyOnTheConsentPanel, ClosesThePanelAndGivesTheScreenItsButtonsBack) {
    const ConsentCase& c = GetParam();
    GameHarness game(WithoutAds());
    game.Manager().SwitchCanvas(c.screen);
    game.Frames(1);
    ASSERT_TRUE(game.Tap(c.askButton));
    ASSERT_TRUE(game.IsShown("Canvas/PanelConsentForOpenUrl"));
    ASSERT_FALSE(game.IsShown(c.buttonGroup));

    game.Back();
    EXPECT_FALSE(game.IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_FALSE(game.Manager().GetPanelConsentForOpenUrl()->IsPanelDisplaying());
    EXPECT_EQ(game.ActiveType(), c.screen);
    EXPECT_TRUE(game.IsShown(c.buttonGroup));
    EXPECT_TRUE(game.Browser().openedUrls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyOnTheConsentPanel,
    ::testing::Values(ConsentCase{"MainMenu", GameCanvasType::MainMenu, "Canvas/MainMenu/ButtonIconGroup/ButtonAbout",
                                  "Canvas/MainMenu/ButtonIconGroup"},
                      ConsentCase{"Settings", GameCanvasType::GameSettingsMenu,
                                  "Canvas/GameSettingsMenu/ButtonIconGroup/ButtonPrivacyPolicy",
                                  "Canvas/GameSettingsMenu/ButtonIconGroup"}),
    [](const ::testing::TestParamInfo<ConsentCase>& tested) { return std::string(tested.param.name); });

TEST(BackKeyOnTheMessageWindow, DismissesTheMessageAndLeavesTheScreenAsItWas) {
    // On a network that fills no ad every video fails: the message window says so.
    HarnessOptions options;
    options.adsFillRate = 0.0;
    GameHarness game(options);
    GameDataManager::SetLife(2);
    game.Manager().SwitchCanvas(GameCanvasType::LevelCompletedMenu);
    game.Frames(1);
    ASSERT_TRUE(game.Tap("Canvas/LevelCompletedMenu/ButtonIconGroup/ButtonRewardedAd"));
    ASSERT_TRUE(game.Tap("Canvas/LevelCompletedMenu/PanelGetExtraLife/Card/ButtonWatch"));
    ASSERT_TRUE(game.IsShown("Canvas/PanelDisplayMessageWindow"));

    game.Back();
    EXPECT_FALSE(game.IsShown("Canvas/PanelDisplayMessageWindow"));
    EXPECT_EQ(game.ActiveType(), GameCanvasType::LevelCompletedMenu) << "the next level did not start";
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    // With the message gone the key is the screen's again.
    game.Back();
    EXPECT_EQ(game.ActiveType(), GameCanvasType::GameUI);
}

} // namespace
} // namespace zelvoria::testing
