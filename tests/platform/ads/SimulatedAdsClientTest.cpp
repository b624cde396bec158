/*
 * Exercises the simulated client from loading through showing to banners, settings and shutdown,
 * using helpers defined here in an unnamed namespace. A test requests something, moves the
 * client's clock with Advance and then compares the reports and the overlay state. Reports arrive
 * on the client's worker thread, so the helpers guard their data with mutexes and hand out copies.
 * The checks follow directly after Advance, Show or PressClose, which relies on those calls
 * returning only when the resulting reports have been made. The real clock test is the exception
 * and polls for its load and countdown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedAdsClient.h"

using platform::AdError;
using platform::AdFormat;
using platform::AdPosition;
using platform::AdRect;
using platform::AdRequest;
using platform::AdSize;
using platform::InterstitialAdPtr;
using platform::RewardedAdPtr;
using platform::SimulatedAdsClient;

namespace {

constexpr const char* kUnitId = "ca-app-pub-3940256099942544/5224354917";

// Collects what the client reports, and on which thread. The client calls in from its worker.
class Reports {
public:
    // Text and thread id are stored under one lock, so the events keep the order in which the
    // reports came in. The ids go into a set, which lets a test check for a single reporting
    // thread by its size.
    void Add(std::string what) {
        std::lock_guard lock(_mutex);
        _events.push_back(std::move(what));
        _threads.insert(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so a test can compare it while the worker is free to add
    // more.
    [[nodiscard]] std::vector<std::string> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    [[nodiscard]] std::set<std::thread::id> Threads() const {
        std::lock_guard lock(_mutex);
        return _threads;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _events;
    std::set<std::thread::id> _threads;
};

// Holds the last loaded ad; written on the worker, read by the test after the client's call returns.
template <typename AdPtr>
struct Loaded {
    std::mutex mutex;
    AdPtr ad;
    std::optional<AdError> error;
    // Counts callbacks, because a null ad alone cannot tell a load still in flight from one that
    // failed.
    int completions = 0;

    // The returned callback holds pointers to this object and to reports, so both must stay alive
    // until the load completes or the client is destroyed.
    auto Callback(Reports& reports) {
        return [this, &reports](AdPtr loaded, std::optional<AdError> loadError) {
            std::lock_guard lock(mutex);
            ad = std::move(loaded);
            error = std::move(loadError);
            ++completions;
            // Tests the member, since loadError has been moved from. The call runs with this
            // object's mutex held and then takes the one in Reports; Reports never calls back, so
            // the two locks are always taken in that order.
            reports.Add(error ? "failed: " + error->message : std::string("loaded"));
        };
    }
    AdPtr Ad() {
        std::lock_guard lock(mutex);
        return ad;
    }
    int Completions() {
        std::lock_guard lock(mutex);
        return completions;
    }
    std::optional<AdError> Error() {
        std::lock_guard lock(mutex);
        return error;
    }
};

class SimulatedAdsClientTest : public ::testing::Test {
protected:
    // A loaded rewarded ad whose closed and failed reports go to `reports`.
    RewardedAdPtr LoadRewarded(SimulatedAdsClient& client) {
        // A local record suffices only if the load finishes within the half second below. With a
        // longer latency the callback would outlive the record it points to, so tests with other
        // latencies or the real clock load by themselves.
        Loaded<RewardedAdPtr> loaded;
        client.LoadRewardedAd(kUnitId, AdRequest{}, loaded.Callback(reports));
        client.Advance(0.5);
        RewardedAdPtr ad = loaded.Ad();
        // Without a fill the null ad is passed on with no handlers attached, and the calling test
        // has to check for it.
        if (ad) {
            ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
            ad->AddFullScreenContentFailedHandler([this](const AdError& e) { reports.Add("show failed: " + e.message); });
        }
        return ad;
    }
    // Reports "earned" if the countdown is completed. Closing and failures are reported by the
    // handlers that LoadRewarded attached, so an ad obtained in another way needs its own.
    void ShowRewarded(const RewardedAdPtr& ad) {
        ad->Show([this](const platform::Reward&) { reports.Add("earned"); });
    }

    // A fixture member, so it outlives any client created inside a test body and late reports
    // still have a valid target.
    Reports reports;
};

TEST_F(SimulatedAdsClientTest, LoadCompletesOnlyWhenItsLatencyHasPassed) {
    struct Case {
        double latency;
        double before;
    };
    // Each latency is paired with a moment just before it. For zero there is no such moment, so -1
    // turns the early check off.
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
        // std::max turns the -1 marker into zero, giving Advance(0) for the zero latency; for 0.5
        // and 0.49 the step is 0.01.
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
    // The two steps add up to 0.5, which also shows that time builds up over several Advance
    // calls.
    client.Advance(0.4);
    EXPECT_EQ(loaded.Completions(), 0);
    client.Advance(0.1);
    EXPECT_EQ(loaded.Completions(), 1);
}

// Returns one flag per load, in request order, for a client with this fill rate and seed. Creating
// the client inside the function restarts the random sequence, so equal arguments can be compared
// between calls.
std::vector<bool> FillPattern(double fillRate, std::uint32_t seed, int loads) {
    SimulatedAdsClient::Options options;
    options.fillRate = fillRate;
    options.seed = seed;
    SimulatedAdsClient client(options);
    std::mutex mutex;
    std::vector<bool> filled(static_cast<std::size_t>(loads));
    for (int i = 0; i < loads; ++i) {
        // Capturing i by value ties each callback to its own slot; by the time it runs, the loop
        // variable no longer exists.
        client.LoadRewardedAd(kUnitId, AdRequest{}, [&, i](RewardedAdPtr ad, std::optional<AdError> error) {
            // Neighbouring std::vector<bool> elements share storage, so even writes to different
            // indexes need the mutex.
            std::lock_guard lock(mutex);
            filled[static_cast<std::size_t>(i)] = ad != nullptr && !error;
            if (error) {
                EXPECT_EQ(error->message, SimulatedAdsClient::kNoFillMessage);
                EXPECT_EQ(ad, nullptr);
            }
        });
    }
    // One step past the latency completes all the loads together, so the vector is fully written
    // before it is returned.
    client.Advance(1.0);
    std::lock_guard lock(mutex);
    return filled;
}

TEST_F(SimulatedAdsClientTest, FillRateDecidesTheShareOfLoadsThatGetAnAd) {
    const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(count(FillPattern(1.0, 7, 50)), 50);
    EXPECT_EQ(count(FillPattern(0.0, 7, 50)), 0);
    // The count is about 200, give or take 10, for independent draws, so 140 and 260 leave room
    // for any reasonable generator while still catching a wrong rate.
    const auto half = count(FillPattern(0.5, 7, 400));
    EXPECT_GT(half, 140);
    EXPECT_LT(half, 260);
}

TEST_F(SimulatedAdsClientTest, SameSeedGivesTheSameFillsAndAnotherSeedOthers) {
    EXPECT_EQ(FillPattern(0.5, 42, 64), FillPattern(0.5, 42, 64));
    // Two independent patterns of 64 even draws would agree with a chance of 1 in 2^64, so equal
    // results would mean that the seed is ignored.
    EXPECT_NE(FillPattern(0.5, 42, 64), FillPattern(0.5, 43, 64));
}

TEST_F(SimulatedAdsClientTest, RefusesTheUnsetAndTheEmptyAdUnitIdEvenAtFullFill) {
    // Covers the placeholder id and the empty one, each with a new client so that no state carries
    // over.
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
        // Banners report through handlers instead of a load callback, so the message is copied out
        // under a mutex of its own.
        banner->AddBannerAdLoadFailedHandler([&](const AdError& e) {
            std::lock_guard lock(mutex);
            bannerError = e.message;
        });
        banner->LoadAd(AdRequest{});
        client.Advance(0.5);
        // The client appends the id to a fixed prefix; an empty id leaves the prefix alone.
        const std::string expected = std::string(SimulatedAdsClient::kInvalidAdUnitMessage) + id;
        EXPECT_EQ(rewarded.Ad(), nullptr);
        // Must hold before the next lines look inside the optional; ASSERT leaves the whole test,
        // not just this round of the loop.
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

TEST_F(SimulatedAdsClientTest, RewardIsEarnedWhenTheCountdownEndsAndNotWhenClosedEarlier) {
    SimulatedAdsClient client;
    RewardedAdPtr early = LoadRewarded(client);
    ASSERT_NE(early, nullptr);
    ShowRewarded(early);
    // With 4.9 of 5 s gone, 0.1 s is left. The comparison allows for rounding because the
    // remaining time is a float.
    client.Advance(4.9);
    auto state = client.GetOverlayState();
    EXPECT_EQ(state.fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    EXPECT_EQ(state.caption, "Sample rewarded video");
    EXPECT_NEAR(state.secondsLeft, 0.1f, 1e-3f);
    EXPECT_TRUE(state.closeAvailable);
    EXPECT_FALSE(state.countdownEnded);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    // If closing merely hid the ad, the reward would still arrive during these 10 s.
    client.Advance(10);
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "closed"}));

    RewardedAdPtr watched = LoadRewarded(client);
    ASSERT_NE(watched, nullptr);
    ShowRewarded(watched);
    client.Advance(5.0);
    state = client.GetOverlayState();
    EXPECT_TRUE(state.countdownEnded);
    // An exact comparison works here, as the time left is exactly zero once the countdown has
    // ended.
    EXPECT_EQ(state.secondsLeft, 0.0f);
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "closed", "loaded", "earned", "closed"}));
    EXPECT_FALSE(client.PressClose()) << "nothing left to close";
}

TEST_F(SimulatedAdsClientTest, AdLengthAndCloseButtonDelayComeFromTheOptions) {
    SimulatedAdsClient::Options options;
    options.adLengthSeconds = 2.0;
    // The button delay is shorter than the ad, which gives three states to check: no button at 0
    // s, a button with 1 s left at 1 s, and the finished countdown at 2 s.
    options.closeButtonDelaySeconds = 1.0;
    SimulatedAdsClient client(options);
    RewardedAdPtr ad = LoadRewarded(client);
    ShowRewarded(ad);
    EXPECT_FALSE(client.GetOverlayState().closeAvailable);
    // Pressing too early has no effect beyond the false result; the same ad later earns its
    // reward.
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
    // Attached by hand, because the fixture's helper deals with rewarded ads only. An interstitial
    // has no reward callback, so closing is the only event after the load.
    ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
    ad->Show();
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
    // Each case sets up one reason for refusal and names the message that must be reported for it.
    // A new client per case keeps the reasons apart.
    for (const Case c : {Case{"failing network", SimulatedAdsClient::kShowFailedMessage},
                         Case{"already shown", SimulatedAdsClient::kAlreadyShownMessage},
                         Case{"expired", SimulatedAdsClient::kExpiredMessage},
                         Case{"another showing", SimulatedAdsClient::kAnotherAdShowingMessage}}) {
        SCOPED_TRACE(c.name);
        Reports local;
        SimulatedAdsClient::Options options;
        options.adExpirySeconds = 60;
        SimulatedAdsClient client(options);
        RewardedAdPtr ad = LoadRewarded(client);
        // A second ad is loaded in every case but shown only in the last, where it occupies the
        // screen.
        RewardedAdPtr other = LoadRewarded(client);
        ASSERT_TRUE(ad && other);
        const std::string name = c.name;
        if (name == "failing network") {
            // Set after both loads, so that the ads exist and only the show fails.
            client.SetShowFailRate(1.0);
        } else if (name == "already shown") {
            ShowRewarded(ad);
            client.Advance(1);
            ASSERT_TRUE(client.PressClose());
        } else if (name == "expired") {
            // The ad is older than the limit by the 0.5 s spent loading the second one: 60.5 s
            // against 60 s.
            client.Advance(60);
            EXPECT_FALSE(ad->CanShowAd());
        } else {
            ShowRewarded(other);
        }
        const auto before = client.GetOverlayState().fullScreen;
        // Added after the preparation, so the earlier show in the "already shown" case cannot
        // reach it and exactly one message is expected.
        ad->AddFullScreenContentFailedHandler([&](const AdError& e) { local.Add(e.message); });
        ShowRewarded(ad);
        EXPECT_EQ(local.Events(), (std::vector<std::string>{std::string(c.message)}));
        EXPECT_EQ(client.GetOverlayState().fullScreen, before);
    }
}

TEST_F(SimulatedAdsClientTest, EveryReportComesFromTheClientsOwnThread) {
    SimulatedAdsClient client;
    std::atomic<int> initialized{0};
    std::mutex mutex;
    std::thread::id initThread;
    // The thread id is kept apart from the fixture's reports, and compared with the one thread
    // found there at the end.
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
    // The dereference of begin() below needs at least one entry, so this check must stop the test
    // when it fails.
    ASSERT_EQ(threads.size(), 1U) << "one worker thread carries every report";
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    std::lock_guard lock(mutex);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(initThread, *threads.begin());
    EXPECT_EQ(client.InitializeCount(), 1);
}

TEST_F(SimulatedAdsClientTest, DestroyedAdLeavesTheScreenAndReportsNothingMore) {
    SimulatedAdsClient client;
    RewardedAdPtr ad = LoadRewarded(client);
    ShowRewarded(ad);
    // Destroy ends the showing for good: the overlay clears, the reward no longer comes, and no
    // closed report is made.
    ad->Destroy();
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::None);
    client.Advance(10);
    EXPECT_FALSE(client.PressClose());
    EXPECT_FALSE(ad->CanShowAd());
    // Unlike a second show of an ad that was closed, which reports a failure, a show after Destroy
    // leaves no trace.
    ShowRewarded(ad);
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded"}));
}

TEST_F(SimulatedAdsClientTest, BannerAppearsAtTheBottomOnceLoadedAndFollowsShowHideDestroy) {
    SimulatedAdsClient client;
    auto banner = client.CreateBannerView(kUnitId, AdSize::Banner(), AdPosition::Bottom);
    EXPECT_EQ(banner->GetAdSize(), AdSize::Banner());
    banner->LoadAd(AdRequest{});
    EXPECT_FALSE(client.GetOverlayState().bannerVisible) << "nothing to show before the ad arrives";
    client.Advance(0.5);
    auto state = client.GetOverlayState();
    EXPECT_TRUE(state.bannerVisible);
    // Bottom placement with horizontal centring on 540 by 960: 110 units remain on either side of
    // the 320 wide banner, and 910 + 50 = 960.
    EXPECT_EQ(state.bannerRect, (AdRect{110, 910, 320, 50}));
    banner->Hide();
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    banner->Show();
    EXPECT_TRUE(client.GetOverlayState().bannerVisible);
    banner->Destroy();
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    // Destroy is final for a banner, so neither this load nor the time that follows makes it
    // visible.
    banner->LoadAd(AdRequest{});
    client.Advance(1);
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
}

TEST_F(SimulatedAdsClientTest, BannerHiddenBeforeItsAdArrivesStaysHidden) {
    SimulatedAdsClient client;
    auto banner = client.CreateBannerView(kUnitId, AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    // Hide is remembered while the load is still running. The ad arrives without appearing, and
    // Show then reveals it with no further load.
    banner->Hide();
    client.Advance(0.5);
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    banner->Show();
    EXPECT_TRUE(client.GetOverlayState().bannerVisible);
}

TEST_F(SimulatedAdsClientTest, AnchoredAdaptiveSizeFollowsTheScreen) {
    struct Case {
        int screenW, screenH, width;
        AdSize expected;
    };
    // FullWidth stands for the width of the screen, as the expected widths show. The heights match
    // width * 50 / 320 held between 50 and the smaller of 90 and 15% of the screen height: 1080
    // would give about 169 and is cut to 90, while 320 gives exactly 50.
    for (const Case c : {Case{540, 960, AdSize::FullWidth, {540, 84, true}},
                         Case{320, 640, AdSize::FullWidth, {320, 50, true}},
                         Case{1080, 1920, AdSize::FullWidth, {1080, 90, true}},
                         Case{960, 540, AdSize::FullWidth, {960, 81, true}},
                         Case{1920, 300, AdSize::FullWidth, {1920, 50, true}},
                         Case{540, 960, 400, {400, 63, true}}}) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        SimulatedAdsClient client;
        client.SetScreenSize(c.screenW, c.screenH);
        const AdSize size = client.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(c.width);
        EXPECT_EQ(size, c.expected);
        auto banner = client.CreateBannerView(kUnitId, size, AdPosition::Bottom);
        banner->LoadAd(AdRequest{});
        client.Advance(0.5);
        const AdRect rect = client.GetOverlayState().bannerRect;
        // The lower edge must meet the bottom of the screen for every height, so an adaptive size
        // that the layout ignored would fail here.
        EXPECT_EQ(rect.y + rect.height, static_cast<float>(c.screenH));
        EXPECT_EQ(rect.width, static_cast<float>(c.expected.width));
    }
}

TEST_F(SimulatedAdsClientTest, RecordsEveryLoadWithItsOwnRequest) {
    SimulatedAdsClient client;
    AdRequest first;
    AdRequest second;
    // Serials tell requests apart; the records below are matched to first and second through them.
    EXPECT_NE(first.Serial(), second.Serial());
    // Passing null instead of a callback is allowed, and such a load counts as pending like the
    // others.
    client.LoadRewardedAd("r", first, nullptr);
    client.LoadInterstitialAd("i", second, nullptr);
    auto banner = client.CreateBannerView("b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    const auto loads = client.Loads();
    ASSERT_EQ(loads.size(), 3U);
    EXPECT_EQ(loads[0].format, AdFormat::Rewarded);
    EXPECT_EQ(loads[0].adUnitId, "r");
    EXPECT_EQ(loads[0].requestSerial, first.Serial());
    EXPECT_EQ(loads[1].format, AdFormat::Interstitial);
    EXPECT_EQ(loads[1].requestSerial, second.Serial());
    EXPECT_EQ(loads[2].format, AdFormat::Banner);
    // Recording and completion are separate: all three loads are listed while still pending, and
    // the count returns to zero after the latency.
    EXPECT_EQ(client.PendingLoadCount(), 3);
    client.Advance(0.5);
    EXPECT_EQ(client.PendingLoadCount(), 0);
}

TEST_F(SimulatedAdsClientTest, RequestConfigurationRoundTripsThroughTheBuilder) {
    using namespace platform;
    SimulatedAdsClient client;
    EXPECT_EQ(client.GetRequestConfiguration().GetMaxAdContentRating(), MaxAdContentRating::Unspecified);
    client.SetRequestConfiguration(RequestConfiguration{}.ToBuilder().SetTestDeviceIds({"device"}).Build());
    // Starts from the stored configuration, so the new settings are added to the device list set
    // just before instead of replacing it.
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

TEST_F(SimulatedAdsClientTest, ClientGoneWithLoadsInFlightAndAdsStillHeld) {
    // The ad and the pending record are declared ahead of the client's block so that they survive
    // it; the callback in flight refers to the latter.
    RewardedAdPtr held;
    Loaded<RewardedAdPtr> pending;
    {
        SimulatedAdsClient client;
        held = LoadRewarded(client);
        // Left unfinished on purpose, with no Advance before the client is destroyed; its callback
        // must then not run.
        client.LoadRewardedAd(kUnitId, AdRequest{}, pending.Callback(reports));
    }
    EXPECT_EQ(pending.Completions(), 0);
    ASSERT_NE(held, nullptr);
    ShowRewarded(held); // must neither crash nor report
    // Destroy must also work on an ad whose client no longer exists.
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
        // Runs during PressClose, when the outer callback is long finished. It names only the
        // client and the fixture, never the outer callback's parameters.
        ad->AddFullScreenContentClosedHandler([&] {
            reports.Add("closed");
            client.LoadRewardedAd(kUnitId, AdRequest{}, [this](RewardedAdPtr, std::optional<AdError>) { reports.Add("reloaded"); });
        });
        // Shows the ad while its load is still being reported, so the overlay is already up when
        // Advance returns.
        ad->Show([this](const platform::Reward&) { reports.Add("earned"); });
        std::lock_guard lock(mutex);
        kept = ad;
    });
    client.Advance(0.5);
    EXPECT_EQ(client.GetOverlayState().fullScreen, SimulatedAdsClient::FullScreenKind::Rewarded);
    client.Advance(5);
    EXPECT_TRUE(client.PressClose());
    // The reload was requested during the close and needs its own half second before "reloaded"
    // appears.
    client.Advance(0.5);
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"earned", "closed", "reloaded"}));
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
    // Waits for worker activity by testing every 2 ms, with a 10 s limit on the steady clock,
    // which changes to the system time cannot disturb. The last test after the loop gives a
    // condition met right at the limit its due.
    const auto waitFor = [](auto condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    };
    // Waiting on the count also covers the "loaded" entry: the callback holds the mutex until it
    // has reported, and Completions needs that mutex.
    ASSERT_TRUE(waitFor([&] { return loaded.Completions() == 1; }));
    RewardedAdPtr ad = loaded.Ad();
    ASSERT_NE(ad, nullptr);
    ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
    ShowRewarded(ad);
    // The reward depends on the countdown running out, so the ad may be closed only after this
    // wait.
    ASSERT_TRUE(waitFor([&] { return client.GetOverlayState().countdownEnded; }));
    EXPECT_TRUE(client.PressClose());
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded", "earned", "closed"}));
}

} // namespace
