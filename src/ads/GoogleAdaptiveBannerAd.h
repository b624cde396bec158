#pragma once
// An anchored adaptive banner at the bottom of the screen: full width, the height the network
// picks for the current orientation. A new view is made and loaded on every show and destroyed on
// every hide, so a change of orientation between levels is picked up. The client displays the view
// once its ad has loaded; this placement never calls show. Banners report nothing.

#include "ads/GoogleAd.h"
#include "platform/ads/IBannerView.h"

namespace zelvoria {

class GoogleAdaptiveBannerAd final : public GoogleAd {
public:
    GoogleAdaptiveBannerAd() = default;
    // A copy is a new placement: it makes its own view.
    GoogleAdaptiveBannerAd(const GoogleAdaptiveBannerAd& other) : GoogleAd(other) {}

    // Unless banner ads are removed: LoadAd.
    void ShowAd() override;
    // DestroyAd.
    void HideAd() override;
    // Creates the view if missing, then requests a new ad into it.
    void LoadAd();
    void CreateBannerView();
    void DestroyAd();

    [[nodiscard]] const platform::BannerViewPtr& GetBannerView() const { return _bannerView; }

private:
    platform::BannerViewPtr _bannerView;
};

} // namespace zelvoria
