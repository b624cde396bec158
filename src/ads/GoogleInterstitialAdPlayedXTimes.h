#pragma once
// The interstitial between two boards. Whatever happens to a ShowAd(), it answers with exactly one
// GameManager::OnResumeInterstitialAd(adShown): at once when no ad is played, or when the played
// ad closes (true) or fails to show (false).
//
// States, through interstitialAd and failedToLoadAd: Empty (none, false), Ready (set, false),
// Failed (none, true). At most one load is in flight.

#include <optional>

#include "ads/GoogleAd.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/IInterstitialAd.h"

namespace zelvoria {

class GoogleInterstitialAdPlayedXTimes final : public GoogleAd {
public:
    platform::InterstitialAdPtr interstitialAd; // the ad of the last successful load, owned
    bool failedToLoadAd = false;

    GoogleInterstitialAdPlayedXTimes() = default;
    // A copy is a new placement: it loads its own ad.
    GoogleInterstitialAdPlayedXTimes(const GoogleInterstitialAdPlayedXTimes& other) : GoogleAd(other) {}

    void ShowAd() override;
    void HideAd() override {}
    // Destroys the current ad, if any, and starts loading a new one.
    void LoadInterstitialAd();
    void HandleOnAdFullScreenContentClosed();
    void HandleOnAdFullScreenContentFailed(const platform::AdError& error);
    void DestroyAd();
    // First activation: loads unless all advertising is removed for good (then never this run).
    void Start() override;

private:
    void OnInterstitialAdLoaded(platform::InterstitialAdPtr ad, std::optional<platform::AdError> error);
    static void Resume(bool adShown);
};

} // namespace zelvoria
