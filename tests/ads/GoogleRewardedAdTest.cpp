/*
 * Drives four rewarded ad placements against a simulated ads client and checks what ShowAd does
 * while an ad is loading, loaded, expired, failed or switched off. A test builds the scene,
 * settles the loads or leaves them in flight, calls ShowAd, and then compares the collected
 * reports, the load count and the overlay state. Time moves on through Frames, Seconds and
 * SettleLoads, so their order against ShowAd decides which state is tested. Reports pile up until
 * a test clears them, so an expectation covers what was reported since the last clear.
 */
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"

using adstest::AdsScene;
using adstest::SceneOptions;
using platform::AdFormat;
using platform::SimulatedAdsClient;
using Strings = std::vector<std::string>;

namespace {

const std::string kNotLoaded = "Rewarded Ad is not loaded";

class GoogleRewardedAdTest : public AdsScene {
protected:
    // Plays the shown ad to its end and closes it.
    void WatchToTheEnd() {
        // Just past the 5-second countdown, so the reward is earned before the ad is closed; a
        // close after 1 second would report no reward.
        Seconds(5.1);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own expectations.
        ASSERT_TRUE(client->PressClose());
        Frames(1);
    }
};

TEST_F(GoogleRewardedAdTest, ShowWhileTheFirstLoadIsInFlightFailsWithoutASecondLoad) {
    Build();
    Frames(1); // first activation: every placement starts its load
    ASSERT_EQ(LoadCount(AdFormat::Rewarded), 4);
    extraLife->ShowAd();
    EXPECT_EQ(Reports(), Strings{"ExtraLife failed: " + kNotLoaded}) << "reported within the call";
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 4);

    SettleLoads();
    // Drops the failure reported above, so that the emptiness check below sees only what the
    // second show reports.
    Reports().clear();
    extraLife->ShowAd();
    EXPECT_EQ(client->GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    EXPECT_TRUE(Reports().empty()) << "a played ad reports later";
}

TEST_F(GoogleRewardedAdTest, ShowAfterAFailedLoadRetriesOnceAndReportsFailure) {
    SceneOptions options;
    // With a fill rate of 0 the first loads fail, which raises failedToLoadAd on the placement.
    options.network.fillRate = 0;
    Build(options);
    SettleLoads();
    ASSERT_EQ(LoadCount(AdFormat::Rewarded), 4);
    EXPECT_TRUE(continueLevel->failedToLoadAd);

    // Raised before ShowAd starts the retry, so that the settling further down leaves an ad that
    // can be played.
    client->SetFillRate(1);
    continueLevel->ShowAd();
    EXPECT_EQ(Reports(), Strings{"ContinueLevel failed: " + kNotLoaded});
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 5) << "one retry";
    // The flag is down again while the retry is still pending, so the next ShowAd finds no failure
    // to retry and the count stays at 5.
    EXPECT_FALSE(continueLevel->failedToLoadAd);

    continueLevel->ShowAd();
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 5) << "the retry is in flight: no other load";
    // One failure from each of the two calls; nothing was cleared in between.
    EXPECT_EQ(Reports().size(), 2U);

    SettleLoads();
    Reports().clear();
    continueLevel->ShowAd();
    EXPECT_EQ(client->GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    WatchToTheEnd();
    EXPECT_EQ(Reports(), (Strings{"ContinueLevel earned", "ContinueLevel closed"}));
}

TEST_F(GoogleRewardedAdTest, AdsRemovedForGoodEarnAndCloseAtOnceAndNeverLoad) {
    Build();
    // Has to come before the first frame: placements start their loads when they are first
    // activated, and the load list would no longer be empty.
    RemoveAllAdsForGood();
    SettleLoads();
    EXPECT_TRUE(client->Loads().empty()) << "nothing is loaded all run";
    showTarget->ShowAd();
    EXPECT_EQ(Reports(), (Strings{"ShowTargetToFind earned", "ShowTargetToFind closed"}));
    EXPECT_EQ(client->GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    EXPECT_TRUE(client->Loads().empty());
}

TEST_F(GoogleRewardedAdTest, AdFreePeriodEarnsAndClosesAtOnceAndKeepsTheLoadedAd) {
    Build();
    StartRemoveAdsPeriod();
    SettleLoads();
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 4) << "only removal for good stops the first load";
    ASSERT_NE(showTarget->rewardedAd, nullptr);
    showTarget->ShowAd();
    EXPECT_EQ(Reports(), (Strings{"ShowTargetToFind earned", "ShowTargetToFind closed"}));
    EXPECT_EQ(client->GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    // No ad was used up, so no replacement is loaded: still the 4 first loads.
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 4);
    ASSERT_NE(showTarget->rewardedAd, nullptr);
    EXPECT_TRUE(showTarget->rewardedAd->CanShowAd()) << "the loaded ad stays for later";
}

TEST_F(GoogleRewardedAdTest, WatchedAdEarnsAndTheNextLoadIsUnderWayWhenClosedIsReported) {
    Build();
    SettleLoads();
    removeAds->ShowAd();
    Seconds(2);
    EXPECT_TRUE(Reports().empty()) << "nothing earned before the countdown ends";
    // 2 + 3.1 = 5.1 seconds in all, just past the countdown.
    Seconds(3.1);
    EXPECT_EQ(Reports(), Strings{"RemoveAdsFor24Hours earned"});
    ASSERT_TRUE(client->PressClose());
    Frames(1);
    EXPECT_EQ(Reports(), (Strings{"RemoveAdsFor24Hours earned", "RemoveAdsFor24Hours closed"}));
    // One entry for the one closed report, holding 1 pending load: the replacement was requested
    // before the listener heard of the close.
    EXPECT_EQ(screen->pendingLoadsAtClosed, std::vector<int>{1});
    // The 4 first loads plus 1 replacement for the watched ad.
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 5);

    removeAds->ShowAd();
    EXPECT_EQ(Reports().back(), "RemoveAdsFor24Hours failed: " + kNotLoaded) << "the next ad is still loading";
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 5);
}

TEST_F(GoogleRewardedAdTest, AdClosedBeforeTheEndReportsOnlyClosed) {
    Build();
    SettleLoads();
    extraLife->ShowAd();
    Seconds(1);
    ASSERT_TRUE(client->PressClose());
    // Runs well past the point where the countdown would have ended, so a reward still given after
    // the early close would show up here.
    Seconds(10);
    EXPECT_EQ(Reports(), Strings{"ExtraLife closed"});
}

TEST_F(GoogleRewardedAdTest, FailedShowPassesTheClientsMessageAndLoadsAgain) {
    SceneOptions options;
    // Loads still succeed; it is the show that fails, after ShowAd has already returned.
    options.network.showFailRate = 1;
    Build(options);
    SettleLoads();
    extraLife->ShowAd();
    EXPECT_TRUE(Reports().empty()) << "the failure comes back through the main-thread queue";
    Frames(1);
    EXPECT_EQ(Reports(), Strings{"ExtraLife failed: " + std::string(SimulatedAdsClient::kShowFailedMessage)});
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 5);
    EXPECT_EQ(extraLife->rewardedAd, nullptr) << "the failed ad is destroyed";
}

TEST_F(GoogleRewardedAdTest, LoadedAdTheClientWillNotShowStaysLoaded) {
    SceneOptions options;
    options.network.adExpirySeconds = 2;
    Build(options);
    SettleLoads();
    // As long as the expiry time, so the placement still holds its ad but the client no longer
    // agrees to show it.
    Seconds(2);
    ASSERT_NE(extraLife->rewardedAd, nullptr);
    ASSERT_FALSE(extraLife->rewardedAd->CanShowAd());
    extraLife->ShowAd();
    EXPECT_EQ(Reports(), Strings{"ExtraLife failed: " + kNotLoaded});
    EXPECT_NE(extraLife->rewardedAd, nullptr);
    // Unlike a show that fails in the client, a refused one keeps the ad and starts no load: the
    // count stays at the first 4.
    EXPECT_EQ(LoadCount(AdFormat::Rewarded), 4);
}

TEST_F(GoogleRewardedAdTest, EachMemberLoadsItsOwnKeyAndReportsUnderItsOwnNames) {
    SceneOptions options;
    options.prodRelease = true;
    Build(options);
    SettleLoads();
    // The comparison is exact in order as well as content, so a missing, doubled or swapped key
    // fails it.
    EXPECT_EQ(LoadedUnitIds(AdFormat::Rewarded),
              (Strings{"id:PROD_Zelvoria_Android_Rewarded_ContinueLevel", "id:PROD_Zelvoria_Android_Rewarded_ExtraLife",
                       "id:PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours",
                       "id:PROD_Zelvoria_Android_Rewarded_ShowTargetToFind"}));
    // Pairs a placement with the name expected in its reports; the common pointer type lets one
    // loop drive all four.
    struct Member {
        zelvoria::GoogleAd* placement;
        std::string name;
    };
    for (const Member& m : {Member{continueLevel, "ContinueLevel"}, Member{extraLife, "ExtraLife"},
                            Member{removeAds, "RemoveAdsFor24Hours"}, Member{showTarget, "ShowTargetToFind"}}) {
        SCOPED_TRACE(m.name);
        Reports().clear();
        m.placement->ShowAd();
        WatchToTheEnd();
        EXPECT_EQ(Reports(), (Strings{m.name + " earned", m.name + " closed"}));
        // Lets the load that follows the watched ad finish before the next member has its turn.
        SettleLoads();
    }
}

TEST_F(GoogleRewardedAdTest, GameManagerForwardingShowsTheMembersAd) {
    Build();
    SettleLoads();
    gameManager->ShowRewardedAdShowTargetToFind();
    EXPECT_EQ(client->GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    WatchToTheEnd();
    EXPECT_EQ(Reports(), (Strings{"ShowTargetToFind earned", "ShowTargetToFind closed"}));
    EXPECT_EQ(gameManager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes(),
              gameManager->_showInterstitialAdAfterGamePlayedXTimesPeriod)
        << "a watched video postpones the next interstitial";
}

TEST_F(GoogleRewardedAdTest, OnlyTheRemoveAdsMemberLogsItsShowSteps) {
    Build();
    // The capture is not cleared during the test, so the counts below add up over all the calls
    // made so far.
    engine::LogCapture log;
    Frames(1);
    removeAds->ShowAd(); // in flight: not shown
    EXPECT_EQ(log.Count("GameDataManager.IsRewardedAdsRemoved(): False"), 1);
    EXPECT_EQ(log.Count("not showing rewarded ad"), 1);
    EXPECT_EQ(log.Count("loading rewarded ad for next request"), 0);
    SettleLoads();
    removeAds->ShowAd();
    // The text has to match the logged line letter for letter, its spelling included.
    EXPECT_EQ(log.Count("showing reqarding ad"), 1);
    client->SetFillRate(0); // the reload after the watched ad fails
    WatchToTheEnd();
    SettleLoads();
    removeAds->ShowAd();
    EXPECT_EQ(log.Count("loading rewarded ad for next request"), 1);
    // One from the call made while the first load was in flight, one from the call just above.
    EXPECT_EQ(log.Count("not showing rewarded ad"), 2);

    StartRemoveAdsPeriod();
    removeAds->ShowAd();
    EXPECT_EQ(log.Count("GameDataManager.IsRewardedAdsRemoved(): True"), 1);

    // Taken after the last removeAds call, so any line logged from here on would come from ending
    // the period or from the other three members.
    const int linesBefore = static_cast<int>(log.Lines().size());
    EndRemoveAdsPeriod();
    extraLife->ShowAd();
    continueLevel->ShowAd();
    showTarget->ShowAd();
    EXPECT_EQ(static_cast<int>(log.Lines().size()), linesBefore) << "the other members log nothing";
}

TEST_F(GoogleRewardedAdTest, ReportsForADestroyedPlacementAreDropped) {
    Build();
    SettleLoads();
    extraLife->ShowAd();
    // The countdown ends while the placement still exists, so its earned report gets through.
    Seconds(5.1);
    engine::DestroyImmediate(extraLife->gameObject());
    // The fixture's pointer must not outlive the object it pointed to.
    extraLife = nullptr;
    EXPECT_TRUE(client->PressClose());
    Frames(2);
    EXPECT_EQ(Reports(), Strings{"ExtraLife earned"}) << "the closed report had no placement left to reach";
}

} // namespace

namespace {

TEST_F(GoogleRewardedAdTest, ACopiedPlacementLoadsItsOwnAdAndLeavesTheOriginalsAlone) {
    Build();
    SettleLoads();
    ASSERT_NE(extraLife->rewardedAd, nullptr);
    // Kept to tell later whether a placement holds this very ad or another one.
    const platform::RewardedAdPtr original = extraLife->rewardedAd;
    auto* copy = engine::Instantiate(extraLife, extraLife->gameObject()->parent());
    // The copy starts without an ad instead of sharing the original's, and gets its own once its
    // load settles.
    EXPECT_EQ(copy->rewardedAd, nullptr);
    SettleLoads();
    EXPECT_NE(copy->rewardedAd, nullptr);
    EXPECT_NE(copy->rewardedAd, original);
    EXPECT_EQ(extraLife->rewardedAd, original);
    EXPECT_TRUE(original->CanShowAd());
}

} // namespace
