#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "ads/GoogleAd.h"
#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "platform/engine/Log.h"

namespace {

using zelvoria::GameCanvasType;
using zelvoria::GameDataManager;
using zelvoria::GoogleAd;
using zelvoria::testing::CallLog;
using zelvoria::testing::ShellFixture;
using zelvoria::testing::ShellSceneOptions;

// A placement that only counts how often it was asked to show.
class CountingAd : public GoogleAd {
public:
    void ShowAd() override { ++shows; }
    void HideAd() override {}
    int shows = 0;
};

TEST(RewardRouting, ReportsReachOnlyTheScreenThatAskedAndEarnedAlwaysResetsTheCounter) {
    ShellFixture f;
    f.Frames(1);
    // Count down a few boards so the reset is visible.
    for (int i = 0; i < 3; ++i) {
        (void)f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes();
    }
    ASSERT_EQ(f.manager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes(), 2);

    {
        engine::LogCapture capture;
        CallLog().clear();
        f.manager->OnRemoveAdsFor24HoursRewardEarned();
        f.manager->OnRemoveAdsFor24HoursRewardAdClosed();
        f.manager->OnRemoveAdsFor24HoursRewardAdFailed("no fill");
        EXPECT_TRUE(CallLog().empty());
        EXPECT_EQ(capture.Count("Current active canvas is not of type StoreMenu"), 3);
        EXPECT_EQ(f.manager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes(), 10);
    }

    f.manager->SwitchCanvas(GameCanvasType::StoreMenu);
    CallLog().clear();
    f.manager->OnRemoveAdsFor24HoursRewardAdClosed();
    f.manager->OnRemoveAdsFor24HoursRewardEarned();
    f.manager->OnRemoveAdsFor24HoursRewardAdFailed("no fill");
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"StoreMenu:closed:shown", "StoreMenu:earned:shown",
                                                   "StoreMenu:failed no fill:shown"}));
}

TEST(RewardRouting, EachMemberNamesItsOwnScreenWhenItIsNotShown) {
    ShellFixture f;
    f.Frames(1);
    engine::LogCapture capture;
    f.manager->OnExtraLifeRewardEarned();
    f.manager->OnContiuneGameRewardAdClosed();
    f.manager->OnShowTargetToFindRewardAdFailed("x");
    EXPECT_TRUE(capture.Contains("Current active canvas is not of type LevelCompletedMenu"));
    EXPECT_TRUE(capture.Contains("Current active canvas is not of type GameOverMenuController"));
    EXPECT_TRUE(capture.Contains("Current active canvas is not of type ShortV2GameController"));
}

TEST(RewardRouting, ShowOperationsAskTheirOwnPlacement) {
    ShellFixture f;
    f.Frames(1);
    std::map<std::string, CountingAd*> ads;
    for (const char* name : {"continue", "life", "removeAds", "target", "interstitial"}) {
        ads[name] = engine::GameObject::Create(name)->AddComponent<CountingAd>();
    }
    f.manager->googleRewardedAdContinueLevel = ads["continue"];
    f.manager->googleRewardedAdExtraLife = ads["life"];
    f.manager->googleRewardedAdRemoveAdsFor24Hours = ads["removeAds"];
    f.manager->googleRewardedAdShowTargetToFind = ads["target"];
    f.manager->googleInterstitialAdPlayedXTimes = ads["interstitial"];
    f.manager->ShowRewardedAdContinueLevel();
    f.manager->ShowRewardedAdExtraLife();
    f.manager->ShowRewardedAdExtraLife();
    f.manager->ShowRewardedAdRemoveAdsFor24Hours();
    f.manager->ShowRewardedAdShowTargetToFind();
    f.manager->ShowInterstitialAdPlayedXTimes();
    EXPECT_EQ(ads["continue"]->shows, 1);
    EXPECT_EQ(ads["life"]->shows, 2);
    EXPECT_EQ(ads["removeAds"]->shows, 1);
    EXPECT_EQ(ads["target"]->shows, 1);
    EXPECT_EQ(ads["interstitial"]->shows, 1);
}

// Plays `boards` finished boards the way the level screen does, answering each due interstitial
// with `shown`; returns the boards at which an interstitial was due.
std::vector<int> DueBoards(ShellFixture& f, int boards, const std::function<bool(int)>& shown) {
    auto* ad = engine::GameObject::Create("Interstitial")->AddComponent<CountingAd>();
    f.manager->googleInterstitialAdPlayedXTimes = ad;
    std::vector<int> due;
    for (int board = 1; board <= boards; ++board) {
        if (f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes()) {
            due.push_back(board);
            f.manager->ShowInterstitialAdPlayedXTimes();
            f.manager->OnResumeInterstitialAd(shown(board));
        }
    }
    return due;
}

TEST(InterstitialCadence, FirstAtTheFifthBoardThenEveryTenth) {
    ShellFixture f;
    f.Frames(1);
    f.manager->SwitchCanvas(GameCanvasType::GameUI);
    EXPECT_EQ(DueBoards(f, 35, [](int) { return true; }), (std::vector<int>{5, 15, 25, 35}));
}

TEST(InterstitialCadence, AnAdThatWasNotShownIsTriedAgainFiveBoardsLater) {
    ShellFixture f;
    f.Frames(1);
    f.manager->SwitchCanvas(GameCanvasType::GameUI);
    EXPECT_EQ(DueBoards(f, 20, [](int board) { return board != 5; }), (std::vector<int>{5, 10, 20}));
}

TEST(InterstitialCadence, BoardsAreNotCountedWhileAdsAreRemoved) {
    for (bool forGood : {true, false}) {
        ShellFixture f;
        f.Frames(1);
        if (forGood) {
            GameDataManager::SetAllAdsRemoved(true);
        } else {
            for (int i = 0; i < 5; ++i) {
                GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
            }
        }
        for (int i = 0; i < 100; ++i) {
            EXPECT_FALSE(f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes());
        }
        EXPECT_EQ(f.manager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes(), 5);
    }
}

TEST(RemoveAdsPeriod, EndedAtOnceWhenItsEndPassedBeforeStartUp) {
    ShellFixture f(ShellSceneOptions{.seedRecord = [] {
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
    }});
    // The stored period began at the fixture clock's time; a day and a minute later it is over.
    f.clock.Advance(std::chrono::minutes(1441));
    engine::LogCapture capture;
    f.Frames(1);
    EXPECT_TRUE(capture.Contains("OnRemoveAdsFor24HoursEnds"));
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
}

TEST(RemoveAdsPeriod, ARunningPeriodEndsWhenItsTimeComes) {
    ShellFixture f(ShellSceneOptions{.seedRecord = [] {
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
    }});
    // 1439 minutes 59.5 seconds of the period have gone: half a second remains.
    f.clock.Advance(std::chrono::milliseconds(1440LL * 60 * 1000 - 500));
    engine::LogCapture capture;
    f.Frames(1);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    f.Frames(20);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    f.Frames(20);
    EXPECT_EQ(capture.Count("OnRemoveAdsFor24HoursEnds"), 1);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
}

TEST(RemoveAdsPeriod, AllAdsRemovedForGoodCancelsAPeriod) {
    ShellFixture f(ShellSceneOptions{.seedRecord = [] {
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
        GameDataManager::SetAllAdsRemoved(true);
    }});
    f.Frames(1);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
}

} // namespace
