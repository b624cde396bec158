/*
 * Ties the shared rewarded-ad logic to the continue placement: the key given here selects the ad
 * unit id whenever a load starts, and the three overrides receive its outcomes.
 */
#pragma once

#include "ads/GoogleRewardedAd.h"

namespace zelvoria {

// Continue a lost game (game over screen).
class GoogleRewardedAdContinueLevel final : public GoogleRewardedAd {
public:
    GoogleRewardedAdContinueLevel() = default;
    GoogleRewardedAdContinueLevel(const GoogleRewardedAdContinueLevel&) = default;

protected:
    [[nodiscard]] ZelvoriaAdType AdType() const override { return ZelvoriaAdType::Rewarded_ContinueLevel; }
    void SendEarnedReport() override;
    void SendClosedReport() override;
    void SendFailedReport(const std::string& message) override;
};

} // namespace zelvoria
