/*
 * Keeps one live ads manager and answers two questions for the ad placements: which unit id to
 * load, and which ads client to use. Awake claims the shared instance pointer and fills the id
 * table from the platform and the kind of build; Start then initialises the client and tags its
 * requests. GetAdId reads the table that Awake filled, while the static functions go through the
 * instance, so they find no client until a manager has woken.
 */
#include "ads/GoogleMobileAdsManager.h"

#include <array>

#include "engine/GameObject.h"
#include "platform/ads/IAdsClient.h"
#include "shell/GameManager.h"

namespace zelvoria {

// Clears the pointer for a manager that goes away without OnDestroy having done so. The comparison
// keeps a duplicate's end from unseating the manager in use.
GoogleMobileAdsManager::~GoogleMobileAdsManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GoogleMobileAdsManager::Awake() {
    // A second manager removes its own game object and returns before touching the pointer or its
    // id table, so the first one stays in charge.
    if (instance != nullptr && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The switch is read from the live game manager, which the scene creates first; without one
    // the build counts as a development build.
    const GameManager* gameManager = GameManager::GetInstance();
    // The table is filled here, so runtimePlatform and adUnitIds must be set before Awake runs.
    FillAdIds(gameManager != nullptr && gameManager->IsProdRelease());
}

void GoogleMobileAdsManager::Start() {
    // A duplicate turned away in Awake must not initialise the client a second time, should its
    // Start still run.
    if (instance != this || adsClient == nullptr) {
        return;
    }
    // Nothing waits for the initialisation; placements load on their own first activation.
    adsClient->Initialize([](const platform::InitializationStatus&) {});
    SetRequestConfiguration();
}

void GoogleMobileAdsManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

namespace {

using AdUnitField = const std::string GoogleMobileAdsIds::*;

// Which field holds each placement's unit, per platform, for a production build and for a
// development one (the network's sample units: the four rewarded placements share one).
struct AdUnitRow {
    ZelvoriaAdType type;
    AdUnitField androidProduction;
    AdUnitField iosProduction;
    AdUnitField androidTest;
    AdUnitField iosTest;
};

using Ids = GoogleMobileAdsIds;
// Fields are held as member pointers, so the table is constant and is applied to adUnitIds when
// filled. A placement without a row here gets kAdIdNotSet from GetAdId.
constexpr std::array<AdUnitRow, 6> kAdUnits = {{
    {ZelvoriaAdType::Banner, &Ids::PROD_Zelvoria_Android_Banner, &Ids::PROD_Zelvoria_iOS_Banner,
     &Ids::TEST_Zelvoria_Android_Banner, &Ids::TEST_Zelvoria_iOS_Banner},
    {ZelvoriaAdType::Interstitial_PlayedXTimes, &Ids::PROD_Zelvoria_Android_Interstitial_PlayedXTimes,
     &Ids::PROD_Zelvoria_iOS_Interstitial_PlayedXTimes, &Ids::TEST_Zelvoria_Android_Interstitial,
     &Ids::TEST_Zelvoria_iOS_Interstitial},
    {ZelvoriaAdType::Rewarded_ExtraLife, &Ids::PROD_Zelvoria_Android_Rewarded_ExtraLife,
     &Ids::PROD_Zelvoria_iOS_Rewarded_ExtraLife, &Ids::TEST_Zelvoria_Android_Rewarded,
     &Ids::TEST_Zelvoria_iOS_Rewarded},
    {ZelvoriaAdType::Rewarded_ContinueLevel, &Ids::PROD_Zelvoria_Android_Rewarded_ContinueLevel,
     &Ids::PROD_Zelvoria_iOS_Rewarded_ContinueLevel, &Ids::TEST_Zelvoria_Android_Rewarded,
     &Ids::TEST_Zelvoria_iOS_Rewarded},
    {ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours, &Ids::PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours,
     &Ids::PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours, &Ids::TEST_Zelvoria_Android_Rewarded,
     &Ids::TEST_Zelvoria_iOS_Rewarded},
    {ZelvoriaAdType::Rewarded_ShowTargetToFind, &Ids::PROD_Zelvoria_Android_Rewarded_ShowTargetToFind,
     &Ids::PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind, &Ids::TEST_Zelvoria_Android_Rewarded,
     &Ids::TEST_Zelvoria_iOS_Rewarded},
}};

} // namespace

void GoogleMobileAdsManager::FillAdIds(bool prodRelease) {
    if (runtimePlatform == RuntimePlatform::Other) {
        // The editor and the desktop get no ids: every load fails and the placements carry on.
        return;
    }
    const bool android = runtimePlatform == RuntimePlatform::Android;
    for (const AdUnitRow& row : kAdUnits) {
        // For Rewarded_ExtraLife on iOS, a production build picks
        // PROD_Zelvoria_iOS_Rewarded_ExtraLife and a development build TEST_Zelvoria_iOS_Rewarded.
        // Any platform that is neither Other nor Android takes the iOS column.
        const AdUnitField field = prodRelease ? (android ? row.androidProduction : row.iosProduction)
                                              : (android ? row.androidTest : row.iosTest);
        adIDs[std::string(ZelvoriaAdTypeName(row.type))] = adUnitIds.*field;
    }
}

std::string GoogleMobileAdsManager::GetAdId(ZelvoriaAdType adType) const {
    // Looks up with find, so asking for a missing placement adds no entry.
    const auto found = adIDs.find(std::string(ZelvoriaAdTypeName(adType)));
    return found == adIDs.end() ? std::string(kAdIdNotSet) : found->second;
}

platform::AdRequest GoogleMobileAdsManager::GetAdRequest() { return platform::AdRequest{}; }

void GoogleMobileAdsManager::SetRequestConfiguration() {
    platform::IAdsClient* client = GetAdsClient();
    if (client == nullptr) {
        return;
    }
    // Builds on the client's current configuration instead of a blank one, replacing the two age
    // tags and the content rating.
    const platform::RequestConfiguration configuration =
        client->GetRequestConfiguration()
            .ToBuilder()
            .SetTagForChildDirectedTreatment(platform::TagForChildDirectedTreatment::True)
            .SetTagForUnderAgeOfConsent(platform::TagForUnderAgeOfConsent::True)
            .SetMaxAdContentRating(platform::MaxAdContentRating::G)
            .Build();
    client->SetRequestConfiguration(configuration);
}

platform::IAdsClient* GoogleMobileAdsManager::GetAdsClient() {
    return instance == nullptr ? nullptr : instance->adsClient;
}

// False also when there is no manager or no client, so callers need no check of their own.
bool GoogleMobileAdsManager::IsRewardedVideoOnOffer() {
    const platform::IAdsClient* client = GetAdsClient();
    return client != nullptr && client->ServesAds();
}

} // namespace zelvoria
