/*
 * Tests loading on the simulated client: when a load completes, whether it gets an ad, what is
 * recorded about it and which thread reports it. Loads are queued by the call and completed by a
 * later Advance, so each test loads, advances past the latency and then reads what the callbacks
 * stored. Callbacks run on the client's worker thread, which is why shared locals sit behind a
 * mutex. The final tests cover a client destroyed with work outstanding and callbacks that call
 * the client again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SimulatedAdsClientFixture.h"

namespace adsclienttest {
namespace {

TEST_F(SimulatedAdsClientTest, LoadCompletesOnlyWhenItsLatencyHasPassed) {
    struct Case {
        double latency;
        double before;
    };
    // A negative before skips the early check, as there is no moment before a latency of zero.
    // That case still needs the Advance(0) below to complete.
    for (const Case c : {Case{0.5, 0.49}, Case{2.0, 1.99}, Case{0.0, -1}}) {
        SCOPED_TRACE(c.latency);
        SimulatedAdsClient::Options options;
        options.loadLatencySeconds = c.latency;
        SimulatedAdsClient client(options);
        Loaded<RewardedAdPtr> loaded;
        client.LoadRewardedAd(kUnitId, AdRequest{}, loaded.Callback(reports));
        EXPECT_EQ(loaded.Completions(), 0) << "a load never completes inside the call";
        if (c.before >= 0) {
            client.Advance(c.before);
            EXPECT_EQ(loaded.Completions(), 0);
            EXPECT_EQ(client.PendingLoadCount(), 1);
        }
        // Moves only the remainder, for example 2.0 - 1.99 = 0.01, so the load is checked just
        // short of its latency and then exactly on it.
        client.Advance(c.latency - std::max(c.before, 0.0));
        EXPECT_EQ(loaded.Completions(), 1);
        ASSERT_NE(loaded.Ad(), nullptr);
        EXPECT_TRUE(loaded.Ad()->CanShowAd());
        EXPECT_EQ(loaded.Ad()->AdUnitId(), kUnitId);
        EXPECT_EQ(client.PendingLoadCount(), 0);
    }
}

TEST_F(SimulatedAdsClientTest, DefaultLatencyIsHalfASecond) {
    SimulatedAdsClient client;
    Loaded<InterstitialAdPtr> loaded;
    client.LoadInterstitialAd(kUnitId, AdRequest{}, loaded.Callback(reports));
    client.Advance(0.4);
    EXPECT_EQ(loaded.Completions(), 0);
    client.Advance(0.1);
    EXPECT_EQ(loaded.Completions(), 1);
}

// Starts the given number of loads on a new client and returns, by load index, which of them got
// an ad. A fresh client per call makes the result depend on the arguments alone, which the seed
// comparison relies on.
std::vector<bool> FillPattern(double fillRate, std::uint32_t seed, int loads) {
    SimulatedAdsClient::Options options;
    options.fillRate = fillRate;
    options.seed = seed;
    SimulatedAdsClient client(options);
    std::mutex mutex;
    std::vector<bool> filled(static_cast<std::size_t>(loads));
    for (int i = 0; i < loads; ++i) {
        // The index is captured by value because the callback runs after the loop has moved on;
        // everything else is shared by reference.
        client.LoadRewardedAd(kUnitId, AdRequest{}, [&, i](RewardedAdPtr ad, std::optional<AdError> error) {
            // The lock is needed even though each callback writes its own element, since
            // std::vector<bool> packs several elements into one word.
            std::lock_guard lock(mutex);
            filled[static_cast<std::size_t>(i)] = ad != nullptr && !error;
            if (error) {
                EXPECT_EQ(error->message, SimulatedAdsClient::kNoFillMessage);
                EXPECT_EQ(ad, nullptr);
            }
        });
    }
    client.Advance(1.0);
    std::lock_guard lock(mutex);
    return filled;
}

TEST_F(SimulatedAdsClientTest, FillRateDecidesTheShareOfLoadsThatGetAnAd) {
    const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(count(FillPattern(1.0, 7, 50)), 50);
    EXPECT_EQ(count(FillPattern(0.0, 7, 50)), 0);
    // With independent draws 400 loads at 0.5 average 200 with a standard deviation of 10, so the
    // limits of 140 and 260 lie six deviations away.
    const auto half = count(FillPattern(0.5, 7, 400));
    EXPECT_GT(half, 140);
    EXPECT_LT(half, 260);
}

TEST_F(SimulatedAdsClientTest, SameSeedGivesTheSameFillsAndAnotherSeedOthers) {
    EXPECT_EQ(FillPattern(0.5, 42, 64), FillPattern(0.5, 42, 64));
    EXPECT_NE(FillPattern(0.5, 42, 64), FillPattern(0.5, 43, 64));
}

// An unusable id must fail with its own message and code for a rewarded ad, an interstitial and a
// banner alike. The failure is read after the normal half second, like a no-fill.
TEST_F(SimulatedAdsClientTest, RefusesTheUnsetAndTheEmptyAdUnitIdEvenAtFullFill) {
    for (const std::string& id : {std::string(SimulatedAdsClient::kUnsetAdUnitId), std::string()}) {
        SCOPED_TRACE(id);
        SimulatedAdsClient client;
        Loaded<RewardedAdPtr> rewarded;
        Loaded<InterstitialAdPtr> interstitial;
        client.LoadRewardedAd(id, AdRequest{}, rewarded.Callback(reports));
        client.LoadInterstitialAd(id, AdRequest{}, interstitial.Callback(reports));
        auto banner = client.CreateBannerView(id, AdSize::Banner(), AdPosition::Bottom);
        std::mutex mutex;
        std::string bannerError;
        banner->AddBannerAdLoadFailedHandler([&](const AdError& e) {
            std::lock_guard lock(mutex);
            bannerError = e.message;
        });
        banner->LoadAd(AdRequest{});
        client.Advance(0.5);
        // The message ends with the id itself, so for the empty id it is just the prefix.
        const std::string expected = std::string(SimulatedAdsClient::kInvalidAdUnitMessage) + id;
        EXPECT_EQ(rewarded.Ad(), nullptr);
        ASSERT_TRUE(rewarded.Error());
        EXPECT_EQ(rewarded.Error()->message, expected);
        EXPECT_EQ(rewarded.Error()->code, SimulatedAdsClient::kInvalidRequestCode);
        EXPECT_EQ(interstitial.Ad(), nullptr);
        EXPECT_TRUE(interstitial.Error());
        std::lock_guard lock(mutex);
        EXPECT_EQ(bannerError, expected);
        EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    }
}

TEST_F(SimulatedAdsClientTest, RecordsEveryLoadWithItsOwnRequest) {
    SimulatedAdsClient client;
    AdRequest first;
    AdRequest second;
    EXPECT_NE(first.Serial(), second.Serial());
    // A null callback is accepted here: the load is still recorded, counted as pending and
    // completed.
    client.LoadRewardedAd("r", first, nullptr);
    client.LoadInterstitialAd("i", second, nullptr);
    auto banner = client.CreateBannerView("b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    // Read before any Advance, which shows that a load is recorded when requested and not when
    // completed. The order follows the calls.
    const auto loads = client.Loads();
    ASSERT_EQ(loads.size(), 3U);
    EXPECT_EQ(loads[0].format, AdFormat::Rewarded);
    EXPECT_EQ(loads[0].adUnitId, "r");
    EXPECT_EQ(loads[0].requestSerial, first.Serial());
    EXPECT_EQ(loads[1].format, AdFormat::Interstitial);
    EXPECT_EQ(loads[1].requestSerial, second.Serial());
    EXPECT_EQ(loads[2].format, AdFormat::Banner);
    EXPECT_EQ(client.PendingLoadCount(), 3);
    client.Advance(0.5);
    EXPECT_EQ(client.PendingLoadCount(), 0);
}

TEST_F(SimulatedAdsClientTest, RequestConfigurationRoundTripsThroughTheBuilder) {
    using namespace platform;
    SimulatedAdsClient client;
    EXPECT_EQ(client.GetRequestConfiguration().GetMaxAdContentRating(), MaxAdContentRating::Unspecified);
    client.SetRequestConfiguration(RequestConfiguration{}.ToBuilder().SetTestDeviceIds({"device"}).Build());
    // Builds on the configuration already set, so the device list from the call before must pass
    // through ToBuilder. Starting from an empty RequestConfiguration would lose it.
    client.SetRequestConfiguration(client.GetRequestConfiguration()
                                       .ToBuilder()
                                       .SetTagForChildDirectedTreatment(TagForChildDirectedTreatment::True)
                                       .SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent::True)
                                       .SetMaxAdContentRating(MaxAdContentRating::G)
                                       .Build());
    const RequestConfiguration applied = client.GetRequestConfiguration();
    EXPECT_EQ(applied.GetTagForChildDirectedTreatment(), TagForChildDirectedTreatment::True);
    EXPECT_EQ(applied.GetTagForUnderAgeOfConsent(), TagForUnderAgeOfConsent::True);
    EXPECT_EQ(MaxAdContentRatingText(applied.GetMaxAdContentRating()), "G");
    EXPECT_EQ(applied.GetTestDeviceIds(), std::vector<std::string>{"device"}) << "untouched settings survive";
}

TEST_F(SimulatedAdsClientTest, EveryReportComesFromTheClientsOwnThread) {
    SimulatedAdsClient client;
    std::atomic<int> initialized{0};
    std::mutex mutex;
    std::thread::id initThread;
    // Initialisation reports through its own locals instead of the fixture's reports, so its
    // thread can be compared with the single thread seen there.
    client.Initialize([&](const platform::InitializationStatus& status) {
        std::lock_guard lock(mutex);
        initThread = std::this_thread::get_id();
        initialized += status.ready ? 1 : 0;
    });
    RewardedAdPtr ad = LoadRewarded(client);
    ShowRewarded(ad);
    client.Advance(5);
    client.PressClose();
    auto banner = client.CreateBannerView(kUnitId, AdSize::Banner(), AdPosition::Bottom);
    banner->AddBannerAdLoadedHandler([this] { reports.Add("banner loaded"); });
    banner->LoadAd(AdRequest{});
    client.Advance(0.5);

    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "earned", "closed", "banner loaded"}));
    const auto threads = reports.Threads();
    ASSERT_EQ(threads.size(), 1U) << "one worker thread carries every report";
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    std::lock_guard lock(mutex);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(initThread, *threads.begin());
    EXPECT_EQ(client.InitializeCount(), 1);
}

// Both locals are declared before the inner block because they outlive the client: the callback of
// the second load points into pending, and held is used after the client is gone.
TEST_F(SimulatedAdsClientTest, ClientGoneWithLoadsInFlightAndAdsStillHeld) {
    RewardedAdPtr held;
    Loaded<RewardedAdPtr> pending;
    {
        SimulatedAdsClient client;
        held = LoadRewarded(client);
        client.LoadRewardedAd(kUnitId, AdRequest{}, pending.Callback(reports));
    }
    // No Advance followed the second load, and destroying the client drops it without calling
    // back.
    EXPECT_EQ(pending.Completions(), 0);
    ASSERT_NE(held, nullptr);
    // LoadRewarded attached a failure handler to this ad, so a refused show would appear as "show
    // failed" in the events checked below.
    ShowRewarded(held); // must neither crash nor report
    held->Destroy();
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded"}));
}

TEST_F(SimulatedAdsClientTest, HandlersMayCallBackIntoTheClient) {
    // A report handler that shows the ad it was just given, and loads again when it closes, must
    // not wait on the thread it runs on.
    SimulatedAdsClient client;
    std::mutex mutex;
    RewardedAdPtr kept;
    client.LoadRewardedAd(kUnitId, AdRequest{}, [&](RewardedAdPtr ad, std::optional<AdError>) {
        // This handler runs long after the enclosing callback has returned, so it uses only the
        // client and the fixture, which both still exist then.
        ad->AddFullScreenContentClosedHandler([&] {
            reports.Add("closed");
            client.LoadRewardedAd(kUnitId, AdRequest{},
                                  [this](RewardedAdPtr, std::optional<AdError>) { reports.Add("reloaded"); });
        });
        ad->Show([this](const platform::Reward&) { reports.Add("earned"); });
        std::lock_guard lock(mutex);
        // Keeps a copy of the pointer beyond the callback, whose own parameter ends with it.
        kept = ad;
    });
    client.Advance(0.5);
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    client.Advance(5);
    EXPECT_TRUE(client.PressClose());
    client.Advance(0.5);
    // There is no "loaded" entry because this test's callback does not report one. "reloaded"
    // comes from the load started inside the closed handler, after its own half second.
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"earned", "closed", "reloaded"}));
}

} // namespace
} // namespace adsclienttest
