#pragma once
// The ads client off phones: there is no network to ask, so every load fails with
// kUnavailableMessage. This is what a production desktop run uses; it says it serves no ads, so
// the game offers no video, and whatever still asks (an interstitial's turn, a banner) takes its
// failed-load path.
//
// Like a real client it reports from a thread of its own; each call returns once its report has
// been delivered.

#include <memory>
#include <string_view>

#include "platform/ads/AdsWorker.h"
#include "platform/ads/IAdsClient.h"

namespace platform {

class NoAdsClient final : public IAdsClient {
public:
    static constexpr std::string_view kUnavailableMessage = "Ads are not available on this platform.";
    static constexpr int kUnavailableCode = 0;

    NoAdsClient();
    ~NoAdsClient() override;
    NoAdsClient(const NoAdsClient&) = delete;
    NoAdsClient& operator=(const NoAdsClient&) = delete;

    void Initialize(InitializationCallback onComplete) override;
    [[nodiscard]] RequestConfiguration GetRequestConfiguration() const override { return _configuration; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override { _configuration = configuration; }
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAdLoadCallback onLoaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialAdLoadCallback onLoaded) override;
    [[nodiscard]] BannerViewPtr CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    [[nodiscard]] AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    void SetScreenSize(int width, int height) override;
    [[nodiscard]] bool ServesAds() const override { return false; }

private:
    RequestConfiguration _configuration;
    int _screenWidth = 540;
    int _screenHeight = 960;
    // Shared with the banner views, which may outlive the client; stopped with the client.
    std::shared_ptr<AdsWorker> _worker;
};

} // namespace platform
