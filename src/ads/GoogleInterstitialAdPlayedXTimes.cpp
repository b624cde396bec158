/*
 * Plays an interstitial between boards and keeps the next one loading. Start requests the first
 * ad, and OnInterstitialAdLoaded either keeps the result or sets failedToLoadAd for a later ShowAd
 * to act on. Once a played ad closes or fails to show, its handler requests a replacement and
 * reports to the game manager through Resume.
 */
#include "ads/GoogleInterstitialAdPlayedXTimes.h"

#include <memory>

#include "ads/GoogleMobileAdsManager.h"
#include "ads/MainThreadReport.h"
#include "data/GameDataManager.h"
#include "platform/ads/IAdsClient.h"
#include "shell/GameManager.h"

namespace zelvoria {

void GoogleInterstitialAdPlayedXTimes::Start() {
    if (!GameDataManager::IsAllAdsRemoved()) {
        LoadInterstitialAd();
    }
}

void GoogleInterstitialAdPlayedXTimes::Resume(bool adShown) {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnResumeInterstitialAd(adShown);
    }
}

void GoogleInterstitialAdPlayedXTimes::ShowAd() {
    if (GameDataManager::IsInterstitialAdsRemoved()) {
        // A removed interstitial counts as shown, so the next one is not brought forward.
        Resume(true);
        return;
    }
    // No Resume on this path: the answer comes later from one of the two full-screen handlers, and
    // a second one here would report the same show twice.
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    if (interstitialAd) {
        Resume(false);
        return;
    }
    // The retry can only serve a later call, so this one still answers false. With no ad and no
    // recorded failure a load may still be running, so none is started.
    if (failedToLoadAd) {
        LoadInterstitialAd();
        failedToLoadAd = false;
    }
    Resume(false);
}

void GoogleInterstitialAdPlayedXTimes::LoadInterstitialAd() {
    if (interstitialAd) {
        DestroyAd();
    }
    platform::IAdsClient* client = GoogleMobileAdsManager::GetAdsClient();
    const GoogleMobileAdsManager* manager = GoogleMobileAdsManager::instance;
    if (client == nullptr || manager == nullptr) {
        return;
    }
    client->LoadInterstitialAd(
        manager->GetAdId(ZelvoriaAdType::Interstitial_PlayedXTimes), GoogleMobileAdsManager::GetAdRequest(),
        ReportOnMainThread<platform::InterstitialAdPtr, std::optional<platform::AdError>>(
            *this, [this](platform::InterstitialAdPtr ad, std::optional<platform::AdError> error) {
                OnInterstitialAdLoaded(std::move(ad), std::move(error));
            }));
}

void GoogleInterstitialAdPlayedXTimes::OnInterstitialAdLoaded(platform::InterstitialAdPtr ad,
                                                              std::optional<platform::AdError> error) {
    // An ad that arrives together with an error is also treated as a failed load and is not kept.
    if (!ad || error) {
        failedToLoadAd = true;
        return;
    }
    interstitialAd = std::move(ad);
    // Attached as soon as the ad is kept, before ShowAd can play it, because these handlers give
    // the only answer to a played ad.
    ReportFullScreenContentOnMainThread(
        *this, interstitialAd, [this] { HandleOnAdFullScreenContentClosed(); },
        [this](const platform::AdError& showError) { HandleOnAdFullScreenContentFailed(showError); });
}

// Loading first destroys the ad just played, so the game manager is told only after the
// replacement has been requested.
void GoogleInterstitialAdPlayedXTimes::HandleOnAdFullScreenContentClosed() {
    LoadInterstitialAd();
    Resume(true);
}

void GoogleInterstitialAdPlayedXTimes::HandleOnAdFullScreenContentFailed(const platform::AdError&) {
    LoadInterstitialAd();
    Resume(false);
}

void GoogleInterstitialAdPlayedXTimes::DestroyAd() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
}

} // namespace zelvoria
