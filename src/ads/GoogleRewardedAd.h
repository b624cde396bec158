#pragma once
// The logic the four rewarded placements share: keep one ad loaded ahead, play it when asked,
// load the next as soon as it is used up, and report earned, closed or failed to GameManager.
// A member only names its placement key and its three GameManager reports.
//
// States, through rewardedAd and failedToLoadAd: Empty (none, false: constructed, or a load in
// flight), Ready (set, false), Failed (none, true). At most one load is in flight.

#include <optional>
#include <string>
#include <string_view>

#include "ads/GoogleAd.h"
#include "ads/ZelvoriaAdType.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/IRewardedAd.h"

namespace zelvoria {

class GoogleRewardedAd : public GoogleAd {
public:
    static constexpr std::string_view kNotLoadedMessage = "Rewarded Ad is not loaded";

    platform::RewardedAdPtr rewardedAd; // the ad of the last successful load, owned
    bool failedToLoadAd = false;

    // Plays the ad, or reports at once why not (see the family's states).
    void ShowAd() override;
    void HideAd() override {}
    // Destroys the current ad, if any, and starts loading a new one.
    void LoadRewardedAd();
    void HandleOnAdFullScreenContentClosed();
    void HandleOnAdFullScreenContentFailed(const platform::AdError& error);
    void DestroyAd();
    // First activation: loads unless all advertising is removed for good (then never this run).
    void Start() override;

protected:
    GoogleRewardedAd() = default;
    // A copy is a new placement: it loads its own ad.
    GoogleRewardedAd(const GoogleRewardedAd& other) : GoogleAd(other) {}

    [[nodiscard]] virtual ZelvoriaAdType AdType() const = 0;
    virtual void SendEarnedReport() = 0;
    virtual void SendClosedReport() = 0;
    virtual void SendFailedReport(const std::string& message) = 0;
    // Only the remove-ads member writes its show steps to the log.
    [[nodiscard]] virtual bool LogsShowSteps() const { return false; }

private:
    void OnRewardedAdLoaded(platform::RewardedAdPtr ad, std::optional<platform::AdError> error);
};

} // namespace zelvoria
