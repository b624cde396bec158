/*
 * Runs the load, show and reload cycle of a rewarded placement. Start requests the first ad,
 * ShowAd plays it, and its closed or failed report lets go of it and requests the next. The
 * client's answers come back through the main-thread queue, so rewardedAd and failedToLoadAd
 * change on the main thread only. A failed load is not retried by itself: the next ShowAd starts
 * the new attempt.
 */
#include "ads/GoogleRewardedAd.h"

#include <memory>

#include "ads/GoogleMobileAdsManager.h"
#include "ads/MainThreadReport.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/ads/IAdsClient.h"

namespace zelvoria {

void GoogleRewardedAd::Start() {
    if (!GameDataManager::IsAllAdsRemoved()) {
        LoadRewardedAd();
    }
}

void GoogleRewardedAd::ShowAd() {
    const bool removed = GameDataManager::IsRewardedAdsRemoved();
    if (LogsShowSteps()) {
        engine::Log::Info(std::string("GameDataManager.IsRewardedAdsRemoved(): ") + (removed ? "True" : "False"));
    }
    // Both reports are sent before ShowAd returns, whereas those of a played ad arrive later
    // through the main-thread queue.
    if (removed) {
        // The reward without watching; the network is not asked and a loaded ad stays loaded.
        SendEarnedReport();
        SendClosedReport();
        return;
    }
    if (rewardedAd && rewardedAd->CanShowAd()) {
        if (LogsShowSteps()) {
            engine::Log::Info("showing reqarding ad");
        }
        rewardedAd->Show(ReportOnMainThread<const platform::Reward&>(
            *this, [this](const platform::Reward&) { SendEarnedReport(); }));
        return;
    }
    if (LogsShowSteps()) {
        engine::Log::Info("not showing rewarded ad");
    }
    if (!rewardedAd && failedToLoadAd) {
        if (LogsShowSteps()) {
            engine::Log::Info("loading rewarded ad for next request");
        }
        LoadRewardedAd();
        // Clearing the flag after the request loses no failure: the load's answer is posted to the
        // queue and cannot run inside this call.
        failedToLoadAd = false;
    }
    // Still loading, failed, or loaded but not showable: a loaded ad stays for the next request.
    SendFailedReport(std::string(kNotLoadedMessage));
}

void GoogleRewardedAd::LoadRewardedAd() {
    if (rewardedAd) {
        DestroyAd();
    }
    platform::IAdsClient* client = GoogleMobileAdsManager::GetAdsClient();
    const GoogleMobileAdsManager* manager = GoogleMobileAdsManager::instance;
    if (client == nullptr || manager == nullptr) {
        return;
    }
    client->LoadRewardedAd(manager->GetAdId(AdType()), GoogleMobileAdsManager::GetAdRequest(),
                           ReportOnMainThread<platform::RewardedAdPtr, std::optional<platform::AdError>>(
                               *this, [this](platform::RewardedAdPtr ad, std::optional<platform::AdError> error) {
                                   OnRewardedAdLoaded(std::move(ad), std::move(error));
                               }));
}

void GoogleRewardedAd::OnRewardedAdLoaded(platform::RewardedAdPtr ad, std::optional<platform::AdError> error) {
    if (!ad || error) {
        failedToLoadAd = true;
        return;
    }
    // Stored before subscribing, because the subscription remembers the ad it finds in this field
    // and later compares the two.
    rewardedAd = std::move(ad);
    ReportFullScreenContentOnMainThread(
        *this, rewardedAd, [this] { HandleOnAdFullScreenContentClosed(); },
        [this](const platform::AdError& showError) { HandleOnAdFullScreenContentFailed(showError); });
}

void GoogleRewardedAd::HandleOnAdFullScreenContentClosed() {
    LoadRewardedAd();
    SendClosedReport();
}

void GoogleRewardedAd::HandleOnAdFullScreenContentFailed(const platform::AdError& error) {
    LoadRewardedAd();
    // The ad is already destroyed here, but the error is still valid: the queued report carries
    // its own copy.
    SendFailedReport(error.GetMessage());
}

void GoogleRewardedAd::DestroyAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        // An emptied field also makes closed and failed reports still queued for this ad be
        // dropped.
        rewardedAd.reset();
    }
}

} // namespace zelvoria
