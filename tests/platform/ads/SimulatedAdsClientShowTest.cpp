/*
 * Tests what happens once a loaded ad is shown: countdown, reward, closing, refusal and
 * destruction. Most tests load through the fixture, show the ad, move the clock and compare both
 * the overlay state and the ordered list of reports. The reports build up over a whole test, so
 * later comparisons include the earlier entries. The last test runs on the real clock and has to
 * poll, since Advance does nothing there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SimulatedAdsClientFixture.h"

namespace adsclienttest {
namespace {

TEST_F(SimulatedAdsClientTest, RewardIsEarnedWhenTheCountdownEndsAndNotWhenClosedEarlier) {
    SimulatedAdsClient client;
    RewardedAdPtr early = LoadRewarded(client);
    ASSERT_NE(early, nullptr);
    ShowRewarded(early);
    // Stops 0.1 s before the end of the five second countdown, where closing is already allowed
    // but the reward is not yet earned.
    client.Advance(4.9);
    auto state = client.GetOverlayState();
    EXPECT_EQ(state.fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    EXPECT_EQ(state.caption, "Sample rewarded video");
    EXPECT_NEAR(state.secondsLeft, 0.1f, 1e-3f);
    EXPECT_TRUE(state.closeAvailable);
    EXPECT_FALSE(state.countdownEnded);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    // Runs well past the original end of the countdown to prove that closing cancelled the reward
    // instead of delaying it.
    client.Advance(10);
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "closed"}));

    RewardedAdPtr watched = LoadRewarded(client);
    ASSERT_NE(watched, nullptr);
    ShowRewarded(watched);
    client.Advance(5.0);
    state = client.GetOverlayState();
    EXPECT_TRUE(state.countdownEnded);
    EXPECT_EQ(state.secondsLeft, 0.0f);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "closed", "loaded", "earned", "closed"}));
    EXPECT_FALSE(client.PressClose()) << "nothing left to close";
}

TEST_F(SimulatedAdsClientTest, AdLengthAndCloseButtonDelayComeFromTheOptions) {
    SimulatedAdsClient::Options options;
    options.adLengthSeconds = 2.0;
    options.closeButtonDelaySeconds = 1.0;
    SimulatedAdsClient client(options);
    RewardedAdPtr ad = LoadRewarded(client);
    ShowRewarded(ad);
    EXPECT_FALSE(client.GetOverlayState().closeAvailable);
    // A refused press returns false and leaves the ad up, so the countdown goes on. At 1 s the
    // button is available with 1 s left, and at 2 s the reward is earned before the close.
    EXPECT_FALSE(client.PressClose());
    client.Advance(1.0);
    EXPECT_TRUE(client.GetOverlayState().closeAvailable);
    EXPECT_NEAR(client.GetOverlayState().secondsLeft, 1.0f, 1e-4f);
    client.Advance(1.0);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "earned", "closed"}));
}

TEST_F(SimulatedAdsClientTest, InterstitialShowsItsCaptionAndReportsOnlyClosed) {
    SimulatedAdsClient client;
    Loaded<InterstitialAdPtr> loaded;
    client.LoadInterstitialAd(kUnitId, AdRequest{}, loaded.Callback(reports));
    client.Advance(0.5);
    InterstitialAdPtr ad = loaded.Ad();
    ASSERT_NE(ad, nullptr);
    ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
    ad->Show();
    // The ad counts as used from the moment it is shown, not when it is closed.
    EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
    EXPECT_EQ(client.GetOverlayState().caption, "Sample interstitial");
    client.Advance(6);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "closed"}));
}

TEST_F(SimulatedAdsClientTest, ShowFailuresReportTheirReasonAndShowNothing) {
    struct Case {
        const char* name;
        std::string_view message;
    };
    for (const Case c : {Case{"failing network", SimulatedAdsClient::kShowFailedMessage},
                         Case{"already shown", SimulatedAdsClient::kAlreadyShownMessage},
                         Case{"expired", SimulatedAdsClient::kExpiredMessage},
                         Case{"another showing", SimulatedAdsClient::kAnotherAdShowingMessage}}) {
        SCOPED_TRACE(c.name);
        // Separate from the fixture's reports, which also receive the loads and the failures of
        // both ads; this one sees only the final attempt.
        Reports local;
        SimulatedAdsClient::Options options;
        options.adExpirySeconds = 60;
        SimulatedAdsClient client(options);
        RewardedAdPtr ad = LoadRewarded(client);
        RewardedAdPtr other = LoadRewarded(client);
        ASSERT_TRUE(ad && other);
        // Converted to std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string name = c.name;
        if (name == "failing network") {
            client.SetShowFailRate(1.0);
        } else if (name == "already shown") {
            ShowRewarded(ad);
            client.Advance(1);
            ASSERT_TRUE(client.PressClose());
        } else if (name == "expired") {
            // The second LoadRewarded already moved the clock by 0.5 s, so the ad is 60.5 s old
            // here, past its 60 s limit.
            client.Advance(60);
            EXPECT_FALSE(ad->CanShowAd());
        } else {
            ShowRewarded(other);
        }
        // In the "another showing" case this is Rewarded and otherwise None; a failed show must
        // leave either one as it was.
        const auto before = client.GetOverlayState().fullScreen;
        ad->AddFullScreenContentFailedHandler([&](const AdError& e) { local.Add(e.message); });
        ShowRewarded(ad);
        EXPECT_EQ(local.Events(), (std::vector<std::string>{std::string(c.message)}));
        EXPECT_EQ(client.GetOverlayState().fullScreen, before);
    }
}

TEST_F(SimulatedAdsClientTest, DestroyedAdLeavesTheScreenAndReportsNothingMore) {
    SimulatedAdsClient client;
    RewardedAdPtr ad = LoadRewarded(client);
    ShowRewarded(ad);
    // Destroying an ad on screen removes it without a closed report, unlike PressClose.
    ad->Destroy();
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    client.Advance(10);
    EXPECT_FALSE(client.PressClose());
    EXPECT_FALSE(ad->CanShowAd());
    // Showing a destroyed ad is silent too: neither a reward nor a "show failed" entry follows.
    ShowRewarded(ad);
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded"}));
}

TEST_F(SimulatedAdsClientTest, RealClockDeliversWithoutAdvance) {
    SimulatedAdsClient::Options options;
    options.timeSource = SimulatedAdsClient::TimeSource::RealClock;
    options.loadLatencySeconds = 0.02;
    options.adLengthSeconds = 0.02;
    SimulatedAdsClient client(options);
    Loaded<RewardedAdPtr> loaded;
    client.LoadRewardedAd(kUnitId, AdRequest{}, loaded.Callback(reports));
    client.Advance(100); // ignored on the real clock
    // Polls every 2 ms for up to 10 s and then tests the condition once more, so a slow machine
    // only delays the test while a missing report still ends it.
    const auto waitFor = [](auto condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    };
    // Loaded's callback adds its report before releasing the mutex that Completions takes, so a
    // count of 1 also means that "loaded" has been recorded.
    ASSERT_TRUE(waitFor([&] { return loaded.Completions() == 1; }));
    RewardedAdPtr ad = loaded.Ad();
    ASSERT_NE(ad, nullptr);
    ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
    ShowRewarded(ad);
    // Closing before the countdown ends would forfeit the reward, and "earned" would be absent
    // from the final list.
    ASSERT_TRUE(waitFor([&] { return client.GetOverlayState().countdownEnded; }));
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "earned", "closed"}));
}

} // namespace
} // namespace adsclienttest
