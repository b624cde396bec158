/*
 * Feeds the outcomes of rewarded and interstitial ads to a GameManager and checks which screen
 * hears them and what they do to the interstitial countdown and the ad-free period. One
 * parameterised test takes the four rewards through the same course, with recording screens that
 * write to the shared CallLog. The later tests use placements that count their ShowAd calls, or no
 * ad at all. The countdown moves with finished boards, whereas the period is measured against the
 * fixture's clock at start-up and then runs out as frames pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "ads/GoogleAd.h"
#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"

namespace {

using zelvoria::GameCanvasType;
using zelvoria::GameDataManager;
using zelvoria::GameManager;
using zelvoria::GoogleAd;
using zelvoria::testing::CallLog;
using zelvoria::testing::RecordingScreen;
using zelvoria::testing::ShellFixture;
using zelvoria::testing::ShellSceneOptions;

// A placement that only counts how often it was asked to show.
class CountingAd : public GoogleAd {
public:
    // Nothing is passed on to GoogleAd, so no report comes back from the ad itself; the tests call
    // the manager's report methods by hand.
    void ShowAd() override { ++shows; }
    void HideAd() override {}
    int shows = 0;
};

// Stand-ins for the three other screens a reward is for (the store's is the fixture's own).
class RecordingGameOverScreen : public RecordingScreen, public zelvoria::IContiuneGameRewardReceiver {
public:
    // Note puts the object's name in front and its state behind, so this becomes
    // GameOverMenu:earned:shown in the call log.
    void OnContiuneGameRewardEarned() override { Note("earned"); }
    void OnContiuneGameRewardAdClosed() override { Note("closed"); }
    void OnContiuneGameRewardAdFailed(const std::string& message) override { Note("failed " + message); }
};

class RecordingLevelCompletedScreen : public RecordingScreen, public zelvoria::IExtraLifeRewardReceiver {
public:
    void OnExtraLifeRewardEarned() override { Note("earned"); }
    void OnExtraLifeRewardAdClosed() override { Note("closed"); }
    void OnExtraLifeRewardAdFailed(const std::string& message) override { Note("failed " + message); }
};

class RecordingHintScreen : public RecordingScreen, public zelvoria::IShowTargetToFindRewardReceiver {
public:
    void OnShowTargetToFindRewardEarned() override { Note("earned"); }
    void OnShowTargetToFindRewardAdClosed() override { Note("closed"); }
    void OnShowTargetToFindRewardAdFailed(const std::string& message) override { Note("failed " + message); }
};

// The four rewards: the screen each one's reports are for, and the manager's three reports.
struct RewardCase {
    const char* name;
    GameCanvasType screen;
    const char* screenName;  // its object's name, as the recording screens note it
    const char* screenClass; // as the manager's log names it when another screen is shown
    // Pointers to members let one test body call each reward's own three reports, as in
    // (manager.*reward.earned)().
    void (GameManager::*earned)();
    void (GameManager::*closed)();
    void (GameManager::*failed)(const std::string&);
};

// GoogleTest finds this overload through the type of its argument and prints the reward's name
// with a failure, instead of the bytes of the struct.
void PrintTo(const RewardCase& reward, std::ostream* out) { *out << reward.name; }

class RewardRoutingTable : public ::testing::TestWithParam<RewardCase> {
protected:
    // Every screen a reward is for, each of its own class, and the main menu, which takes none.
    void AddRewardScreens(ShellFixture& f) {
        engine::GameObject* canvas = f.mainMenu->gameObject()->parent();
        // These screens are made after the start-up that hides the others, so each is hidden here
        // by hand. The generic parameter keeps the concrete class of the screen in the returned
        // pointer.
        const auto screen = [&](auto* added, GameCanvasType type) {
            added->canvasType = type;
            added->gameObject()->SetActive(false);
            return added;
        };
        auto* gameOver =
            screen(engine::GameObject::Create("GameOverMenu", canvas)->AddComponent<RecordingGameOverScreen>(),
                   GameCanvasType::GameOverMenu);
        auto* levelCompleted = screen(
            engine::GameObject::Create("LevelCompletedMenu", canvas)->AddComponent<RecordingLevelCompletedScreen>(),
            GameCanvasType::LevelCompletedMenu);
        auto* hint = screen(engine::GameObject::Create("GameUI", canvas)->AddComponent<RecordingHintScreen>(),
                            GameCanvasType::GameUI);
        // Replaces the list instead of adding to it: the fixture's own level screen drops out,
        // because the hint screen now stands for GameUI.
        f.manager->canvasControllerList = {f.mainMenu, f.store9, gameOver, levelCompleted, hint};
    }
    // Asking whether an ad is due is what counts a board, so the question is put once for each
    // board and its answer dropped.
    static void CountDownBoards(ShellFixture& f, int boards) {
        for (int i = 0; i < boards; ++i) {
            (void)f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes();
        }
    }
    static std::int32_t Countdown(ShellFixture& f) {
        return f.manager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes();
    }
};

TEST_P(RewardRoutingTable, ReportsReachOnlyTheScreenThatAskedAndAnEarnedRewardAlwaysResetsTheInterstitialCountdown) {
    const RewardCase& reward = GetParam();
    ShellFixture f;
    f.Frames(1);
    AddRewardScreens(f);
    GameManager& manager = *f.manager;
    // Count down a few boards so the reset is visible.
    CountDownBoards(f, 3);
    // 5 at start-up less 3 boards.
    ASSERT_EQ(Countdown(f), 2);

    {
        // The main menu is shown: no screen hears of the reward, yet earning it resets the countdown.
        engine::LogCapture capture;
        CallLog().clear();
        (manager.*reward.earned)();
        (manager.*reward.closed)();
        (manager.*reward.failed)("no fill");
        EXPECT_TRUE(CallLog().empty());
        // One message for each of the three reports, all naming the class that should have been
        // active.
        EXPECT_EQ(capture.Count(std::string("Current active canvas is not of type ") + reward.screenClass), 3);
        // From 2 up to 10, and not back to the 5 of start-up: an earned reward begins a full
        // interval of ten boards, whether or not a screen takes the report.
        EXPECT_EQ(Countdown(f), 10);
    }

    manager.SwitchCanvas(reward.screen);
    CountDownBoards(f, 3);
    // The switch itself leaves the countdown alone: 10 less 3 boards is 7.
    ASSERT_EQ(Countdown(f), 7);
    // Cleared after the switch, so the deactivation and activation it caused stay out of the
    // comparison below.
    CallLog().clear();
    (manager.*reward.closed)();
    EXPECT_EQ(Countdown(f), 7) << "a closed ad is not a reward";
    (manager.*reward.earned)();
    EXPECT_EQ(Countdown(f), 10);
    // One board first brings the countdown to 9, so a reset to 10 by the failed report would show.
    CountDownBoards(f, 1);
    (manager.*reward.failed)("no fill");
    EXPECT_EQ(Countdown(f), 9) << "a failed ad is not a reward";
    const std::string screen = reward.screenName;
    EXPECT_EQ(CallLog(), (std::vector<std::string>{screen + ":closed:shown", screen + ":earned:shown",
                                                   screen + ":failed no fill:shown"}));
}

// The class names are literals matched against the manager's log text, not the names of the
// recording classes. The function at the end turns each reward's name into part of a test name, so
// the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardRoutingTable,
    ::testing::Values(
        RewardCase{"ContinueLevel", GameCanvasType::GameOverMenu, "GameOverMenu", "GameOverMenuController",
                   &GameManager::OnContiuneGameRewardEarned, &GameManager::OnContiuneGameRewardAdClosed,
                   &GameManager::OnContiuneGameRewardAdFailed},
        RewardCase{"ExtraLife", GameCanvasType::LevelCompletedMenu, "LevelCompletedMenu", "LevelCompletedMenu",
                   &GameManager::OnExtraLifeRewardEarned, &GameManager::OnExtraLifeRewardAdClosed,
                   &GameManager::OnExtraLifeRewardAdFailed},
        RewardCase{"RemoveAdsFor24Hours", GameCanvasType::StoreMenu, "StoreMenu", "StoreMenu",
                   &GameManager::OnRemoveAdsFor24HoursRewardEarned, &GameManager::OnRemoveAdsFor24HoursRewardAdClosed,
                   &GameManager::OnRemoveAdsFor24HoursRewardAdFailed},
        RewardCase{"ShowTargetToFind", GameCanvasType::GameUI, "GameUI", "ShortV2GameController",
                   &GameManager::OnShowTargetToFindRewardEarned, &GameManager::OnShowTargetToFindRewardAdClosed,
                   &GameManager::OnShowTargetToFindRewardAdFailed}),
    [](const ::testing::TestParamInfo<RewardCase>& tested) { return std::string(tested.param.name); });

TEST(RewardRouting, EachMemberNamesItsOwnScreenWhenItIsNotShown) {
    ShellFixture f;
    f.Frames(1);
    engine::LogCapture capture;
    // One report of each kind, each for a different reward, so a message that named another
    // reward's screen would be noticed.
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
        // Each placement sits on an object of its own with its own counter, so a call that reaches
        // the wrong one shows up in two counts.
        ads[name] = engine::GameObject::Create(name)->AddComponent<CountingAd>();
    }
    f.manager->googleRewardedAdContinueLevel = ads["continue"];
    f.manager->googleRewardedAdExtraLife = ads["life"];
    f.manager->googleRewardedAdRemoveAdsFor24Hours = ads["removeAds"];
    f.manager->googleRewardedAdShowTargetToFind = ads["target"];
    f.manager->googleInterstitialAdPlayedXTimes = ads["interstitial"];
    f.manager->ShowRewardedAdContinueLevel();
    f.manager->ShowRewardedAdExtraLife();
    // Asked a second time, so this placement's count is 2 and cannot be mistaken for one of the
    // others, which stay at 1.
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
        // The question also counts the board, so it must be asked exactly once per round of the
        // loop.
        if (f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes()) {
            due.push_back(board);
            f.manager->ShowInterstitialAdPlayedXTimes();
            // The answer decides how far off the next ad is: ten boards after one that was shown,
            // five after one that was not.
            f.manager->OnResumeInterstitialAd(shown(board));
        }
    }
    return due;
}

TEST(InterstitialCadence, FirstAtTheFifthBoardThenEveryTenth) {
    ShellFixture f;
    f.Frames(1);
    // The level screen is brought up first, because the manager passes OnResumeInterstitialAd on
    // to a level screen only.
    f.manager->SwitchCanvas(GameCanvasType::GameUI);
    // The countdown starts at 5, so board 5 is due; each shown ad then sets it to 10, which gives
    // 15, 25 and 35.
    EXPECT_EQ(DueBoards(f, 35, [](int) { return true; }), (std::vector<int>{5, 15, 25, 35}));
}

TEST(InterstitialCadence, AnAdThatWasNotShownIsTriedAgainFiveBoardsLater) {
    ShellFixture f;
    f.Frames(1);
    f.manager->SwitchCanvas(GameCanvasType::GameUI);
    // The ad at board 5 is not shown, so the next is due five boards later, at 10. That one is
    // shown, and ten more boards lead to 20.
    EXPECT_EQ(DueBoards(f, 20, [](int board) { return board != 5; }), (std::vector<int>{5, 10, 20}));
}

TEST(InterstitialCadence, BoardsAreNotCountedWhileAdsAreRemoved) {
    for (bool forGood : {true, false}) {
        ShellFixture f;
        f.Frames(1);
        if (forGood) {
            // Changed only after start-up has run, so the manager has to take notice of the record
            // when it is asked, not just when it starts.
            GameDataManager::SetAllAdsRemoved(true);
        } else {
            // The other way to be free of ads: five watches begin a 24-hour period.
            for (int i = 0; i < 5; ++i) {
                GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
            }
        }
        for (int i = 0; i < 100; ++i) {
            EXPECT_FALSE(f.manager->IsItTimeToShowInterstitialAdGamePlayedXTimes());
        }
        // Still 5 after a hundred boards: the removal stops the counting itself and does not
        // merely hold back the ads that fall due.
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
    // The first frame after the clock was moved is where the manager finds the period over, so the
    // log capture has to exist before it.
    f.Frames(1);
    EXPECT_TRUE(capture.Contains("OnRemoveAdsFor24HoursEnds"));
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    // The watches are used up along with the period, so a new one has to be earned from 0.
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
    // The clock is not advanced by hand any more; the frames alone carry the time. The first 21
    // must stay short of the remaining 500 milliseconds and all 41 must reach it, which a step of
    // roughly 13 to 23 milliseconds does, such as the 16.7 of 60 frames a second.
    f.Frames(20);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    f.Frames(20);
    // Reported once, although more frames may follow the one that ended the period.
    EXPECT_EQ(capture.Count("OnRemoveAdsFor24HoursEnds"), 1);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
}

TEST(RemoveAdsPeriod, AllAdsRemovedForGoodCancelsAPeriod) {
    ShellFixture f(ShellSceneOptions{.seedRecord = [] {
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
        // Set after the five watches, so a period has already begun when the permanent removal
        // arrives.
        GameDataManager::SetAllAdsRemoved(true);
    }});
    f.Frames(1);
    // Read after a frame, so the test does not tell whether the setter or the start-up ended the
    // period, only that it is gone together with its watches.
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
}

} // namespace
