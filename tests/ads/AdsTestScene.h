#pragma once
// A small scene for the advertising tests: the real GameManager with one screen that receives
// every report, the ads manager, all placements and the overlay, on the headless engine with the
// simulated network (whose clock the overlay advances frame by frame), an in-memory store and a
// settable clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/GoogleAdaptiveBannerAd.h"
#include "ads/GoogleInterstitialAdPlayedXTimes.h"
#include "ads/GoogleMobileAdsManager.h"
#include "ads/GoogleRewardedAdContinueLevel.h"
#include "ads/GoogleRewardedAdExtraLife.h"
#include "ads/GoogleRewardedAdRemoveAdsFor24Hours.h"
#include "ads/GoogleRewardedAdShowTargetToFind.h"
#include "ads/GoogleStandardBannerAd.h"
#include "ads/SimulatedAdsOverlay.h"
#include "platform/ads/SimulatedAdsClient.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/GameManager.h"
#include "shell/RewardReceivers.h"

namespace adstest {

// The one screen of the scene. It records every report GameManager hands on, and checks that each
// arrives on the main thread.
class RecordingScreen final : public zelvoria::GameLevelCanvasController,
                              public zelvoria::IContiuneGameRewardReceiver,
                              public zelvoria::IExtraLifeRewardReceiver,
                              public zelvoria::IRemoveAdsFor24HoursRewardReceiver,
                              public zelvoria::IShowTargetToFindRewardReceiver {
public:
    RecordingScreen() = default;
    RecordingScreen(const RecordingScreen&) = default;

    std::vector<std::string> reports;
    // Loads the network had in flight when each closed report arrived.
    std::vector<int> pendingLoadsAtClosed;
    // The interstitial counter when each resume arrived (halved when no ad was shown).
    std::vector<int> counterAtResume;
    std::thread::id mainThread = std::this_thread::get_id();
    platform::SimulatedAdsClient* client = nullptr;

    void OnBeforeActivateCanvas() override {}
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override {}
    void OnCorrectAnswerPressed() override {}
    void OnWrongAnswerPressed() override {}
    void OnIncrementScoreAnimationEnds() override {}
    void OnPauseGame() override {}
    void OnResumeGame() override {}
    void OnResumeGameAfterInterstitialAd() override;

    void OnContiuneGameRewardEarned() override { Add("ContinueLevel earned"); }
    void OnContiuneGameRewardAdClosed() override { Closed("ContinueLevel closed"); }
    void OnContiuneGameRewardAdFailed(const std::string& message) override { Add("ContinueLevel failed: " + message); }
    void OnExtraLifeRewardEarned() override { Add("ExtraLife earned"); }
    void OnExtraLifeRewardAdClosed() override { Closed("ExtraLife closed"); }
    void OnExtraLifeRewardAdFailed(const std::string& message) override { Add("ExtraLife failed: " + message); }
    void OnRemoveAdsFor24HoursRewardEarned() override { Add("RemoveAdsFor24Hours earned"); }
    void OnRemoveAdsFor24HoursRewardAdClosed() override { Closed("RemoveAdsFor24Hours closed"); }
    void OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message) override {
        Add("RemoveAdsFor24Hours failed: " + message);
    }
    void OnShowTargetToFindRewardEarned() override { Add("ShowTargetToFind earned"); }
    void OnShowTargetToFindRewardAdClosed() override { Closed("ShowTargetToFind closed"); }
    void OnShowTargetToFindRewardAdFailed(const std::string& message) override {
        Add("ShowTargetToFind failed: " + message);
    }

private:
    void Add(std::string report);
    void Closed(std::string report);
};

struct SceneOptions {
    bool prodRelease = false;
    zelvoria::GoogleMobileAdsManager::RuntimePlatform platform =
        zelvoria::GoogleMobileAdsManager::RuntimePlatform::Android;
    platform::SimulatedAdsClient::Options network;
    // Built inactive, so its first activation has not run.
    bool standardBannerInactive = false;
};

class AdsScene : public ::testing::Test {
protected:
    AdsScene();
    ~AdsScene() override;

    // Builds the scene and runs its load (creation hooks); the first frame is not run yet.
    void Build(const SceneOptions& options = {});
    void Frames(int count = 1) { engine.AdvanceFrames(count); }
    void Seconds(double seconds) { engine.AdvanceSeconds(seconds); }
    // Until the placements' loads are back on the main thread.
    void SettleLoads() { Seconds(0.6); }

    static void RemoveAllAdsForGood();
    static void StartRemoveAdsPeriod();
    static void EndRemoveAdsPeriod();

    [[nodiscard]] std::vector<std::string>& Reports() { return screen->reports; }
    [[nodiscard]] int LoadCount(platform::AdFormat format) const;
    [[nodiscard]] std::vector<std::string> LoadedUnitIds(platform::AdFormat format) const;

    static zelvoria::GoogleMobileAdsIds DistinctIds();

    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    std::unique_ptr<platform::SimulatedAdsClient> client;
    platform::HeadlessEngine engine; // after the client: the scene goes first

    zelvoria::GameManager* gameManager = nullptr;
    zelvoria::GoogleMobileAdsManager* adsManager = nullptr;
    RecordingScreen* screen = nullptr;
    zelvoria::GoogleRewardedAdContinueLevel* continueLevel = nullptr;
    zelvoria::GoogleRewardedAdExtraLife* extraLife = nullptr;
    zelvoria::GoogleRewardedAdRemoveAdsFor24Hours* removeAds = nullptr;
    zelvoria::GoogleRewardedAdShowTargetToFind* showTarget = nullptr;
    zelvoria::GoogleInterstitialAdPlayedXTimes* interstitial = nullptr;
    zelvoria::GoogleStandardBannerAd* standardBanner = nullptr;
    zelvoria::GoogleAdaptiveBannerAd* adaptiveBanner = nullptr;
    zelvoria::SimulatedAdsOverlay* overlay = nullptr;
};

} // namespace adstest
