/*
 * Builds the scene the advertising tests run on and records what comes back from it. The
 * constructor points GameDataManager at the fixture's store and clock; Build then creates the
 * network client, the objects that use it and the wiring between them. Reports end up in
 * RecordingScreen, which also notes the client's pending loads and the interstitial counter at
 * certain moments. A test calls Build before it reads reports or loads, because the screen and the
 * client are null until then.
 */
#include "AdsTestScene.h"

#include "data/GameDataManager.h"
#include "engine/Engine.h"

namespace adstest {

// The expected thread is the one that constructed the screen. A mismatch fails the test without
// stopping it, so the report is recorded all the same.
void RecordingScreen::Add(std::string report) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << report << " must arrive on the main thread";
    reports.push_back(std::move(report));
}

void RecordingScreen::Closed(std::string report) {
    // Without a client the entry is -1, which cannot be mistaken for a real count of 0.
    pendingLoadsAtClosed.push_back(client != nullptr ? client->PendingLoadCount() : -1);
    Add(std::move(report));
}

void RecordingScreen::OnResumeGameAfterInterstitialAd() {
    const zelvoria::GameManager* gameManager = zelvoria::GameManager::GetInstance();
    counterAtResume.push_back(
        gameManager != nullptr ? gameManager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes() : -1);
    // A resume adds an entry here too, so one closed report followed by one resume leaves two
    // entries in this list but one in counterAtResume.
    pendingLoadsAtClosed.push_back(client != nullptr ? client->PendingLoadCount() : -1);
    Add("resume");
}

// GameDataManager is reached through static calls, so its state would carry over from one test to
// the next; it is reset here and again in the destructor.
AdsScene::AdsScene() {
    zelvoria::GameDataManager::Configure(store, clock);
    zelvoria::GameDataManager::ResetInMemoryState();
}

// The destructor's body runs before the members are destroyed, so the store and the clock still
// exist during this reset.
AdsScene::~AdsScene() { zelvoria::GameDataManager::ResetInMemoryState(); }

zelvoria::GoogleMobileAdsIds AdsScene::DistinctIds() {
    zelvoria::GoogleMobileAdsIds ids;
    // Every field its own value, named after the field, so a lookup shows which one it read.
    for (const std::string_view name : zelvoria::GoogleMobileAdsIds::kFieldNames) {
        *ids.Field(name) = "id:" + std::string(name);
    }
    return ids;
}

void AdsScene::Build(const SceneOptions& options) {
    // The client comes first because the screen, the ads manager and the overlay are all given it
    // below.
    client = std::make_unique<platform::SimulatedAdsClient>(options.network);
    engine.LoadScene([&] {
        using engine::GameObject;
        GameObject* managerObject = GameObject::Create("GameManager");
        gameManager = managerObject->AddComponent<zelvoria::GameManager>();
        gameManager->_prodRelase = options.prodRelease;
        // The same clock that GameDataManager was configured with, so moving it moves the time for
        // both.
        gameManager->services.clock = &clock;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        screen = GameObject::Create("Screen", canvas)->AddComponent<RecordingScreen>();
        screen->canvasType = zelvoria::GameCanvasType::MainMenu;
        screen->client = client.get();
        gameManager->canvasControllerList.push_back(screen);

        adsManager = GameObject::Create("GoogleMobileAdsManager")->AddComponent<zelvoria::GoogleMobileAdsManager>();
        adsManager->adUnitIds = DistinctIds();
        adsManager->runtimePlatform = options.platform;
        adsManager->adsClient = client.get();

        GameObject* ads = GameObject::Create("Ads", managerObject);
        continueLevel =
            GameObject::Create("ContinueLevel", ads)->AddComponent<zelvoria::GoogleRewardedAdContinueLevel>();
        extraLife = GameObject::Create("ExtraLife", ads)->AddComponent<zelvoria::GoogleRewardedAdExtraLife>();
        removeAds = GameObject::Create("RemoveAds", ads)->AddComponent<zelvoria::GoogleRewardedAdRemoveAdsFor24Hours>();
        showTarget = GameObject::Create("ShowTarget", ads)->AddComponent<zelvoria::GoogleRewardedAdShowTargetToFind>();
        interstitial =
            GameObject::Create("Interstitial", ads)->AddComponent<zelvoria::GoogleInterstitialAdPlayedXTimes>();
        gameManager->googleRewardedAdContinueLevel = continueLevel;
        gameManager->googleRewardedAdExtraLife = extraLife;
        gameManager->googleRewardedAdRemoveAdsFor24Hours = removeAds;
        gameManager->googleRewardedAdShowTargetToFind = showTarget;
        gameManager->googleInterstitialAdPlayedXTimes = interstitial;

        GameObject* standard = GameObject::Create("StandardBanner", canvas);
        standardBanner = standard->AddComponent<zelvoria::GoogleStandardBannerAd>();
        // Switched off while the scene is still being built, so the banner's first activation
        // waits until a test makes it active.
        standard->SetActive(!options.standardBannerInactive);
        adaptiveBanner = GameObject::Create("AdaptiveBanner", canvas)->AddComponent<zelvoria::GoogleAdaptiveBannerAd>();

        overlay = zelvoria::SimulatedAdsOverlay::Create(*client);
    });
}

void AdsScene::RemoveAllAdsForGood() { zelvoria::GameDataManager::SetAllAdsRemoved(true); }

void AdsScene::StartRemoveAdsPeriod() {
    // Counts watches until the period is reported as running, so the number needed is not repeated
    // here; a period already running adds none.
    while (!zelvoria::GameDataManager::IsAllAdsRemovedFor24Hours()) {
        zelvoria::GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
}

void AdsScene::EndRemoveAdsPeriod() { zelvoria::GameDataManager::ResetRemoveAdsFor24Hours(); }

int AdsScene::LoadCount(platform::AdFormat format) const {
    int count = 0;
    for (const auto& load : client->Loads()) {
        count += load.format == format ? 1 : 0;
    }
    return count;
}

// Keeps the client's order and any repeats: two loads of one unit give two equal ids, so the size
// matches LoadCount for the same format.
std::vector<std::string> AdsScene::LoadedUnitIds(platform::AdFormat format) const {
    std::vector<std::string> ids;
    for (const auto& load : client->Loads()) {
        if (load.format == format) {
            ids.push_back(load.adUnitId);
        }
    }
    return ids;
}

} // namespace adstest
