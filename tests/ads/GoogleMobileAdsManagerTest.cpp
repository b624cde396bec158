/*
 * Checks which ad unit ids the ads manager hands out, when it initialises the ads client, and that
 * placements send a new request with each load. Build() sets up a scene with a simulated client,
 * and running frames then lets the manager and the placements activate. The tests read the outcome
 * from what the client recorded: its load list, its initialise count and its request
 * configuration. The manager is reached through a static instance, so one test also checks that a
 * later scene load cannot replace it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AdsTestScene.h"

using adstest::AdsScene;
using adstest::SceneOptions;
using zelvoria::GoogleMobileAdsManager;
using zelvoria::ZelvoriaAdType;
using Platform = zelvoria::GoogleMobileAdsManager::RuntimePlatform;

namespace {

// One platform and build combination with the ids it must give. The name also becomes the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct IdCase {
    const char* name;
    Platform platform;
    bool prodRelease;
    // Expected id per ZelvoriaAdType value 0 to 5; DistinctIds() names each id after its field.
    std::vector<std::string> expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdCase. A failure then shows the case's name instead of a dump of bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class GoogleMobileAdsManagerIds : public AdsScene, public ::testing::WithParamInterface<IdCase> {};

// Asks right after Build(), with no frame run, so the ids must be ready before the first
// activation.
TEST_P(GoogleMobileAdsManagerIds, EachPlacementGetsTheIdOfItsPlatformAndBuild) {
    const IdCase& c = GetParam();
    SceneOptions options;
    options.platform = c.platform;
    options.prodRelease = c.prodRelease;
    Build(options);
    std::vector<std::string> actual;
    // The order of kAllZelvoriaAdTypes has to match the order of the expected list, since the two
    // are compared position by position.
    for (const ZelvoriaAdType type : zelvoria::kAllZelvoriaAdTypes) {
        actual.push_back(GoogleMobileAdsManager::instance->GetAdId(type));
    }
    // Comparing whole vectors also fails when an ad type is added without an expected id for it.
    EXPECT_EQ(actual, c.expected);
}

// The id given on a platform that has no ads. It is a plain marker without the "id:" prefix of the
// configured ids.
const std::string kUnset = "id_for_ad_type_not_set";

// In production the four rewarded types have an id each. In development they share one, so
// "id:TEST_Zelvoria_Android_Rewarded" is expected four times, at positions 2 to 5. On
// Platform::Other the build makes no difference: both cases expect the unset id six times.
INSTANTIATE_TEST_SUITE_P(
    PlatformsAndBuilds, GoogleMobileAdsManagerIds,
    ::testing::Values(
        IdCase{"AndroidProduction",
               Platform::Android,
               true,
               {"id:PROD_Zelvoria_Android_Banner", "id:PROD_Zelvoria_Android_Interstitial_PlayedXTimes",
                "id:PROD_Zelvoria_Android_Rewarded_ExtraLife", "id:PROD_Zelvoria_Android_Rewarded_ContinueLevel",
                "id:PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours",
                "id:PROD_Zelvoria_Android_Rewarded_ShowTargetToFind"}},
        IdCase{"iOSProduction",
               Platform::iOS,
               true,
               {"id:PROD_Zelvoria_iOS_Banner", "id:PROD_Zelvoria_iOS_Interstitial_PlayedXTimes",
                "id:PROD_Zelvoria_iOS_Rewarded_ExtraLife", "id:PROD_Zelvoria_iOS_Rewarded_ContinueLevel",
                "id:PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours", "id:PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind"}},
        IdCase{"AndroidDevelopment",
               Platform::Android,
               false,
               {"id:TEST_Zelvoria_Android_Banner", "id:TEST_Zelvoria_Android_Interstitial",
                "id:TEST_Zelvoria_Android_Rewarded", "id:TEST_Zelvoria_Android_Rewarded",
                "id:TEST_Zelvoria_Android_Rewarded", "id:TEST_Zelvoria_Android_Rewarded"}},
        IdCase{"iOSDevelopment",
               Platform::iOS,
               false,
               {"id:TEST_Zelvoria_iOS_Banner", "id:TEST_Zelvoria_iOS_Interstitial", "id:TEST_Zelvoria_iOS_Rewarded",
                "id:TEST_Zelvoria_iOS_Rewarded", "id:TEST_Zelvoria_iOS_Rewarded", "id:TEST_Zelvoria_iOS_Rewarded"}},
        IdCase{"DesktopProduction", Platform::Other, true, {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}},
        IdCase{"DesktopDevelopment", Platform::Other, false, {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}}),
    [](const ::testing::TestParamInfo<IdCase>& param) { return std::string(param.param.name); });

class GoogleMobileAdsManagerTest : public AdsScene {};

TEST_F(GoogleMobileAdsManagerTest, DesktopPlacementsAskWithTheUnsetIdAndTheirLoadsFail) {
    SceneOptions options;
    options.platform = Platform::Other;
    Build(options);
    SettleLoads();
    // Without this the loop below would pass on an empty list. It also shows that desktop
    // placements do ask the client rather than skip the load.
    ASSERT_FALSE(client->Loads().empty());
    for (const auto& load : client->Loads()) {
        EXPECT_EQ(load.adUnitId, kUnset);
    }
    // One rewarded placement and the interstitial stand for the two kinds that keep this flag in
    // the test.
    EXPECT_TRUE(extraLife->failedToLoadAd);
    EXPECT_TRUE(interstitial->failedToLoadAd);
}

TEST_F(GoogleMobileAdsManagerTest, FirstActivationInitialisesOnceAndAppliesTheAudienceSettings) {
    Build();
    // Set before the first frame, so the last check can tell whether the manager edits the
    // client's present configuration or replaces it with a new one.
    client->SetRequestConfiguration(
        platform::RequestConfiguration{}.ToBuilder().SetTestDeviceIds({"emulator"}).Build());
    EXPECT_EQ(client->InitializeCount(), 0) << "not at creation";
    // Activation takes one frame. The further two would push the count past 1 if initialising were
    // repeated per frame.
    Frames(3);
    EXPECT_EQ(client->InitializeCount(), 1);
    const platform::RequestConfiguration applied = client->GetRequestConfiguration();
    EXPECT_EQ(applied.GetTagForChildDirectedTreatment(), platform::TagForChildDirectedTreatment::True);
    EXPECT_EQ(applied.GetTagForUnderAgeOfConsent(), platform::TagForUnderAgeOfConsent::True);
    EXPECT_EQ(platform::MaxAdContentRatingText(applied.GetMaxAdContentRating()), "G");
    EXPECT_EQ(applied.GetTestDeviceIds(), std::vector<std::string>{"emulator"}) << "nothing else is changed";
}

TEST_F(GoogleMobileAdsManagerTest, ASecondManagerFromAnotherSceneLoadRemovesItselfAndInitialisesNothing) {
    Build();
    // The first manager has to be active before the second appears, or the test would not show
    // which of them wins.
    Frames(1);
    GoogleMobileAdsManager* first = GoogleMobileAdsManager::instance;
    ASSERT_EQ(first, adsManager);
    GoogleMobileAdsManager* second = nullptr;
    engine.LoadScene([&] {
        second = engine::GameObject::Create("GoogleMobileAdsManager")->AddComponent<GoogleMobileAdsManager>();
        // Sharing the client makes a second initialisation visible in the same counter.
        second->adsClient = client.get();
        // A different platform from the first manager's. If the second one took over, the banner
        // id below would contain iOS instead of Android.
        second->runtimePlatform = Platform::iOS;
    });
    // Gives the second manager time to activate and remove itself. The pointer to it is not used
    // after this.
    Frames(2);
    EXPECT_EQ(GoogleMobileAdsManager::instance, first) << "the first survives the load";
    EXPECT_EQ(client->InitializeCount(), 1);
    EXPECT_EQ(first->GetAdId(ZelvoriaAdType::Banner), "id:TEST_Zelvoria_Android_Banner");
}

// GetAdRequest() is static, so this needs no Build(). Differing serials tell the two requests
// apart, as both are otherwise empty.
TEST_F(GoogleMobileAdsManagerTest, EveryRequestIsANewOne) {
    const platform::AdRequest a = GoogleMobileAdsManager::GetAdRequest();
    const platform::AdRequest b = GoogleMobileAdsManager::GetAdRequest();
    EXPECT_NE(a.Serial(), b.Serial());
    EXPECT_TRUE(a.Keywords().empty());
    EXPECT_TRUE(a.Extras().empty());
}

TEST_F(GoogleMobileAdsManagerTest, PlacementLoadsEachGoOutWithAFreshRequest) {
    Build();
    SettleLoads();
    extraLife->ShowAd();
    // Just over the 5 second countdown, so the ad counts as watched before it is closed.
    Seconds(5.1);
    client->PressClose();
    // The closed event reaches the placement on the next frame, and that starts the reload counted
    // below.
    Frames(1);
    std::vector<std::uint64_t> serials;
    for (const auto& load : client->Loads()) {
        serials.push_back(load.requestSerial);
    }
    // Sorting puts equal serials side by side, so adjacent_find returns end() exactly when no
    // serial occurs twice.
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end());
    EXPECT_EQ(serials.size(), 7U); // four rewarded, the interstitial, the standard banner, one reload
}

} // namespace
