#pragma once
// The ads network client as the game sees it: start-up, the request configuration, loading
// full-screen ads and creating banner views.
//
// Threads: every completion and handler runs on a thread of the client's own, never on the
// caller's; the game hands each one to its main thread before acting on it. All operations are
// called from one thread (the game's main thread). A load returns at once; its completion runs
// exactly once, later, with an ad or an error.

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/IBannerView.h"
#include "platform/ads/IInterstitialAd.h"
#include "platform/ads/IRewardedAd.h"
#include "platform/ads/RequestConfiguration.h"

namespace platform {

// Exactly one of the two is set.
using RewardedAdLoadCallback = std::function<void(RewardedAdPtr ad, std::optional<AdError> error)>;
using InterstitialAdLoadCallback = std::function<void(InterstitialAdPtr ad, std::optional<AdError> error)>;
using InitializationCallback = std::function<void(const InitializationStatus&)>;

class IAdsClient {
public:
    virtual ~IAdsClient() = default;

    virtual void Initialize(InitializationCallback onComplete) = 0;

    [[nodiscard]] virtual RequestConfiguration GetRequestConfiguration() const = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedAdLoadCallback onLoaded) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    InterstitialAdLoadCallback onLoaded) = 0;

    [[nodiscard]] virtual BannerViewPtr CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    // The anchored adaptive banner size for the screen's current orientation; `width` in screen
    // units, or AdSize::FullWidth for the whole width of the screen.
    [[nodiscard]] virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const = 0;

    // The screen the ads are laid out on, in the units of AdSize (a phone's SDK knows it; on the
    // desktop the window tells the client). Defaults to 540 x 960.
    virtual void SetScreenSize(int width, int height) = 0;

    // Whether there is an ads network behind this client at all. Without one no video can ever
    // play, so the game offers none.
    [[nodiscard]] virtual bool ServesAds() const { return true; }
};

} // namespace platform
