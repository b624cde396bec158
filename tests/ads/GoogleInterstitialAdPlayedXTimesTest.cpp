/*
 * Checks that one request for an interstitial leads to exactly one resume report, however the ad
 * turns out. Each table row sets network options, brings the built scene into a state and, if an
 * ad comes up, plays the player's part; the test then compares reports, counter and load count.
 * The row functions receive the base scene and cast it to the fixture, whose public wrappers open
 * up the protected helpers. Two separate tests look at when the next load starts and how often a
 * failed one is retried.
 */
#include <functional>
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "data/GameDataManager.h"

using adstest::AdsScene;
using adstest::SceneOptions;
using platform::AdFormat;
using platform::SimulatedAdsClient;

namespace {

// One row of the table. The configure and play functions may be null, but prepare is called
// unchecked and must be set.
struct InterstitialCase {
    const char* name;
    std::function<void(SceneOptions&)> configure;
    std::function<void(AdsScene&)> prepare; // after the scene is built
    bool resumesAtOnce;                     // within the ShowAd call
    std::function<void(AdsScene&)> play;    // what the player does with a shown ad
    // Selects the counter expected at the resume: the full period if true, half if false. It is
    // also true for the two rows with ads removed, where no ad appears but the counter still
    // restarts in full.
    bool adShown;
    int interstitialLoads; // when it is all over
};

// GoogleTest finds this by its name and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class GoogleInterstitialAdPlayedXTimesTest : public AdsScene, public ::testing::WithParamInterface<InterstitialCase> {
public:
    // Public wrappers for the case tables.
    void RunFrames(int n) { Frames(n); }
    void RunSeconds(double s) { Seconds(s); }
    void Settle() { SettleLoads(); }
    platform::SimulatedAdsClient& Client() { return *client; }
};

using Fixture = GoogleInterstitialAdPlayedXTimesTest;

TEST_P(GoogleInterstitialAdPlayedXTimesTest, ExactlyOneResumePerShowAd) {
    const InterstitialCase& c = GetParam();
    SceneOptions options;
    if (c.configure) {
        c.configure(options);
    }
    Build(options);
    c.prepare(*this);
    const int period = gameManager->_showInterstitialAdAfterGamePlayedXTimesPeriod;

    gameManager->ShowInterstitialAdPlayedXTimes();
    // Checked before any frame runs, which separates a resume sent inside the call from one that a
    // later frame delivers.
    EXPECT_EQ(Reports().size(), c.resumesAtOnce ? 1U : 0U);
    if (c.play) {
        c.play(*this);
    }
    // Whatever else happens afterwards brings no second resume.
    Seconds(6);
    // The result is ignored because no row should still have an ad open here; the press only tries
    // to provoke a second resume.
    client->PressClose();
    Seconds(1);

    ASSERT_EQ(Reports(), std::vector<std::string>{"resume"});
    // The halving is integer division, so a period of 5 would give 2.
    EXPECT_EQ(screen->counterAtResume, std::vector<int>{c.adShown ? period : period / 2})
        << "an interstitial not shown is tried again sooner";
    EXPECT_EQ(LoadCount(AdFormat::Interstitial), c.interstitialLoads);
}

// Waits until the first load is back, whether it was filled or, as in AfterAFailedLoad, failed.
const auto kSettle = [](AdsScene& scene) { static_cast<Fixture&>(scene).Settle(); };

// The last number of a row counts the loads its outcome leads to: 0 when removal for good precedes
// the first request, 1 when nothing sets off another (ad-free period, load in flight, expired ad),
// and 2 when a failed load, a close or a failed show is followed by a new request.
INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, GoogleInterstitialAdPlayedXTimesTest,
    ::testing::Values(InterstitialCase{"RemovedForGood", nullptr,
                                       [](AdsScene& s) {
                                           zelvoria::GameDataManager::SetAllAdsRemoved(true);
                                           static_cast<Fixture&>(s).Settle();
                                       },
                                       true, nullptr, true, 0},
                      InterstitialCase{"AdFreePeriod", nullptr,
                                       [](AdsScene& s) {
                                           while (!zelvoria::GameDataManager::IsAllAdsRemovedFor24Hours()) {
                                               zelvoria::GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
                                           }
                                           static_cast<Fixture&>(s).Settle();
                                       },
                                       true, nullptr, true, 1},
                      InterstitialCase{"FirstLoadInFlight", nullptr,
                                       [](AdsScene& s) { static_cast<Fixture&>(s).RunFrames(1); }, true, nullptr, false,
                                       1},
                      InterstitialCase{"AfterAFailedLoad", [](SceneOptions& o) { o.network.fillRate = 0; }, kSettle,
                                       true, nullptr, false, 2},
                      InterstitialCase{"ShownAndClosed", nullptr, kSettle, false,
                                       [](AdsScene& s) {
                                           auto& f = static_cast<Fixture&>(s);
                                           f.RunSeconds(1);
                                           // A failing ASSERT leaves only this lambda, so the test
                                           // body would still go on to its own checks.
                                           ASSERT_TRUE(f.Client().PressClose());
                                           f.RunFrames(1);
                                       },
                                       true, 2},
                      InterstitialCase{"FailedToShow", [](SceneOptions& o) { o.network.showFailRate = 1; }, kSettle,
                                       false, nullptr, false, 2},
                      InterstitialCase{"LoadedButNotShowable", [](SceneOptions& o) { o.network.adExpirySeconds = 2; },
                                       [](AdsScene& s) {
                                           auto& f = static_cast<Fixture&>(s);
                                           f.Settle();
                                           // The ad arrived within the 0.6 seconds of Settle, so
                                           // two more make it at least as old as the 2 second
                                           // expiry set for this row.
                                           f.RunSeconds(2);
                                       },
                                       true, nullptr, false, 1}),
    [](const ::testing::TestParamInfo<InterstitialCase>& param) { return std::string(param.param.name); });

class GoogleInterstitialAdTest : public AdsScene {};

TEST_F(GoogleInterstitialAdTest, ClosedAdHasTheNextLoadUnderWayWhenTheResumeGoesOut) {
    Build();
    SettleLoads();
    interstitial->ShowAd();
    EXPECT_EQ(client->GetOverlayState().caption, SimulatedAdsClient::kInterstitialCaption);
    Seconds(1);
    ASSERT_TRUE(client->PressClose());
    Frames(1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"resume"});
    // The 1 is the replacement load. Were the resume reported before that load was started, this
    // would read 0.
    EXPECT_EQ(screen->pendingLoadsAtClosed, std::vector<int>{1});
}

TEST_F(GoogleInterstitialAdTest, ShowAfterAFailedLoadRetriesOnlyOnceUntilTheRetryCompletes) {
    SceneOptions options;
    options.network.fillRate = 0;
    Build(options);
    SettleLoads();
    EXPECT_TRUE(interstitial->failedToLoadAd);
    // This show starts the retry and clears the flag. No frame runs before the second show, which
    // finds the flag clear and resumes without a request: one first load plus one retry makes 2.
    interstitial->ShowAd();
    EXPECT_FALSE(interstitial->failedToLoadAd);
    interstitial->ShowAd();
    EXPECT_EQ(LoadCount(AdFormat::Interstitial), 2);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"resume", "resume"}));
}

} // namespace
