/*
 * Shows the bottom banner by making a view and requesting an ad into it, and hides it by
 * destroying that view. Client and unit id come from GoogleMobileAdsManager, so without its live
 * instance a show does nothing.
 */
#include "ads/GoogleAdaptiveBannerAd.h"

#include "ads/GoogleMobileAdsManager.h"
#include "data/GameDataManager.h"
#include "platform/ads/IAdsClient.h"

namespace zelvoria {

void GoogleAdaptiveBannerAd::ShowAd() {
    if (!GameDataManager::IsBannerAdsRemoved()) {
        LoadAd();
    }
}

void GoogleAdaptiveBannerAd::HideAd() { DestroyAd(); }

void GoogleAdaptiveBannerAd::LoadAd() {
    if (!_bannerView) {
        CreateBannerView();
    }
    // Checked again because CreateBannerView leaves the view null when there is no ads client or
    // manager.
    if (_bannerView) {
        _bannerView->LoadAd(GoogleMobileAdsManager::GetAdRequest());
    }
}

void GoogleAdaptiveBannerAd::CreateBannerView() {
    // LoadAd calls this only without a view; a direct call must first destroy the one held.
    if (_bannerView) {
        DestroyAd();
    }
    platform::IAdsClient* client = GoogleMobileAdsManager::GetAdsClient();
    const GoogleMobileAdsManager* manager = GoogleMobileAdsManager::instance;
    if (client == nullptr || manager == nullptr) {
        return;
    }
    const platform::AdSize size =
        client->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth);
    _bannerView =
        client->CreateBannerView(manager->GetAdId(ZelvoriaAdType::Banner), size, platform::AdPosition::Bottom);
}

void GoogleAdaptiveBannerAd::DestroyAd() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
}

} // namespace zelvoria
