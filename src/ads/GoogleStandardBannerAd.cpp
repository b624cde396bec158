/*
 * Keeps one banner view that is loaded hidden and then shown or hidden on request. Start normally
 * loads it ahead; ShowAd loads it itself if that has not happened. The view is made through the
 * client and id table of GoogleMobileAdsManager, so without a live manager there is no view to
 * show.
 */
#include "ads/GoogleStandardBannerAd.h"

#include "ads/GoogleMobileAdsManager.h"
#include "data/GameDataManager.h"
#include "platform/ads/IAdsClient.h"

namespace zelvoria {

void GoogleStandardBannerAd::Start() {
    if (!GameDataManager::IsAllAdsRemoved()) {
        LoadAd();
    }
}

void GoogleStandardBannerAd::ShowAd() {
    if (GameDataManager::IsBannerAdsRemoved()) {
        return;
    }
    if (!initialized) {
        LoadAd();
    }
    // LoadAd leaves the view hidden, so Show is needed even right after a load.
    if (_bannerView) {
        _bannerView->Show();
    }
}

void GoogleStandardBannerAd::HideAd() {
    if (initialized && _bannerView) {
        _bannerView->Hide();
    }
}

void GoogleStandardBannerAd::InitializeAd() { LoadAd(); }

void GoogleStandardBannerAd::LoadAd() {
    if (!_bannerView) {
        CreateBannerView();
    }
    if (_bannerView) {
        _bannerView->LoadAd(GoogleMobileAdsManager::GetAdRequest());
    }
    // Must come before HideAd, which does nothing while this flag is false.
    initialized = true;
    HideAd();
}

void GoogleStandardBannerAd::CreateBannerView() {
    if (_bannerView) {
        DestroyAd();
    }
    platform::IAdsClient* client = GoogleMobileAdsManager::GetAdsClient();
    const GoogleMobileAdsManager* manager = GoogleMobileAdsManager::instance;
    if (client == nullptr || manager == nullptr) {
        return;
    }
    _bannerView = client->CreateBannerView(manager->GetAdId(ZelvoriaAdType::Banner), platform::AdSize::Banner(),
                                           platform::AdPosition::Bottom);
}

void GoogleStandardBannerAd::DestroyAd() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
}

} // namespace zelvoria
