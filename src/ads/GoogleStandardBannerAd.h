#pragma once
// A banner of the network's standard size at the bottom of the screen, created and loaded once,
// then shown and hidden as often as the level screen asks. Banners report nothing.

#include "ads/GoogleAd.h"
#include "platform/ads/IBannerView.h"

namespace zelvoria {

class GoogleStandardBannerAd final : public GoogleAd {
public:
    bool initialized = false; // an ad was requested into the view; never cleared

    GoogleStandardBannerAd() = default;
    // A copy is a new placement: it makes its own view.
    GoogleStandardBannerAd(const GoogleStandardBannerAd& other) : GoogleAd(other) {}

    // Unless banner ads are removed: loads once if never loaded, then shows the view.
    void ShowAd() override;
    // Hides the view if an ad was ever requested; the view stays alive.
    void HideAd() override;
    void InitializeAd();
    // Creates the view if missing, requests an ad into it, then hides it until the next ShowAd.
    void LoadAd();
    void CreateBannerView();
    void DestroyAd();
    // First activation: LoadAd unless all advertising is removed for good.
    void Start() override;

    [[nodiscard]] const platform::BannerViewPtr& GetBannerView() const { return _bannerView; }

private:
    platform::BannerViewPtr _bannerView;
};

} // namespace zelvoria
