#include "ads/GoogleMobileAdsManager.h"

#include "platform/ads/IAdsClient.h"
#include "platform/engine/GameObject.h"
#include "shell/GameManager.h"

namespace zelvoria {

GoogleMobileAdsManager::~GoogleMobileAdsManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GoogleMobileAdsManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The switch is read from the live game manager, which the scene creates first; without one
    // the build counts as a development build.
    const GameManager* gameManager = GameManager::GetInstance();
    FillAdIds(gameManager != nullptr && gameManager->IsProdRelease());
}

void GoogleMobileAdsManager::Start() {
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

void GoogleMobileAdsManager::FillAdIds(bool prodRelease) {
    const GoogleMobileAdsIds& ids = adUnitIds;
    const auto add = [this](ZelvoriaAdType type, const std::string& id) {
        adIDs[std::string(ZelvoriaAdTypeName(type))] = id;
    };
    switch (runtimePlatform) {
    case RuntimePlatform::Android:
        if (prodRelease) {
            add(ZelvoriaAdType::Banner, ids.PROD_Zelvoria_Android_Banner);
            add(ZelvoriaAdType::Interstitial_PlayedXTimes, ids.PROD_Zelvoria_Android_Interstitial_PlayedXTimes);
            add(ZelvoriaAdType::Rewarded_ExtraLife, ids.PROD_Zelvoria_Android_Rewarded_ExtraLife);
            add(ZelvoriaAdType::Rewarded_ContinueLevel, ids.PROD_Zelvoria_Android_Rewarded_ContinueLevel);
            add(ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours, ids.PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours);
            add(ZelvoriaAdType::Rewarded_ShowTargetToFind, ids.PROD_Zelvoria_Android_Rewarded_ShowTargetToFind);
        } else {
            add(ZelvoriaAdType::Banner, ids.TEST_Zelvoria_Android_Banner);
            add(ZelvoriaAdType::Interstitial_PlayedXTimes, ids.TEST_Zelvoria_Android_Interstitial);
            add(ZelvoriaAdType::Rewarded_ExtraLife, ids.TEST_Zelvoria_Android_Rewarded);
            add(ZelvoriaAdType::Rewarded_ContinueLevel, ids.TEST_Zelvoria_Android_Rewarded);
            add(ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours, ids.TEST_Zelvoria_Android_Rewarded);
            add(ZelvoriaAdType::Rewarded_ShowTargetToFind, ids.TEST_Zelvoria_Android_Rewarded);
        }
        break;
    case RuntimePlatform::iOS:
        if (prodRelease) {
            add(ZelvoriaAdType::Banner, ids.PROD_Zelvoria_iOS_Banner);
            add(ZelvoriaAdType::Interstitial_PlayedXTimes, ids.PROD_Zelvoria_iOS_Interstitial_PlayedXTimes);
            add(ZelvoriaAdType::Rewarded_ExtraLife, ids.PROD_Zelvoria_iOS_Rewarded_ExtraLife);
            add(ZelvoriaAdType::Rewarded_ContinueLevel, ids.PROD_Zelvoria_iOS_Rewarded_ContinueLevel);
            add(ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours, ids.PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours);
            add(ZelvoriaAdType::Rewarded_ShowTargetToFind, ids.PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind);
        } else {
            add(ZelvoriaAdType::Banner, ids.TEST_Zelvoria_iOS_Banner);
            add(ZelvoriaAdType::Interstitial_PlayedXTimes, ids.TEST_Zelvoria_iOS_Interstitial);
            add(ZelvoriaAdType::Rewarded_ExtraLife, ids.TEST_Zelvoria_iOS_Rewarded);
            add(ZelvoriaAdType::Rewarded_ContinueLevel, ids.TEST_Zelvoria_iOS_Rewarded);
            add(ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours, ids.TEST_Zelvoria_iOS_Rewarded);
            add(ZelvoriaAdType::Rewarded_ShowTargetToFind, ids.TEST_Zelvoria_iOS_Rewarded);
        }
        break;
    case RuntimePlatform::Other:
        // The editor and the desktop get no ids: every load fails and the placements carry on.
        break;
    }
}

std::string GoogleMobileAdsManager::GetAdId(ZelvoriaAdType adType) const {
    const auto found = adIDs.find(std::string(ZelvoriaAdTypeName(adType)));
    return found == adIDs.end() ? std::string(kAdIdNotSet) : found->second;
}

platform::AdRequest GoogleMobileAdsManager::GetAdRequest() { return platform::AdRequest{}; }

void GoogleMobileAdsManager::SetRequestConfiguration() {
    platform::IAdsClient* client = GetAdsClient();
    if (client == nullptr) {
        return;
    }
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

} // namespace zelvoria
