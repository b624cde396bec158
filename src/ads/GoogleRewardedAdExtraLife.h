/*
 * Ties the shared rewarded-ad logic to the extra-life placement: its key selects the ad unit id
 * for each load, and the three overrides receive what came of it.
 */
#pragma once

#include "ads/GoogleRewardedAd.h"

namespace zelvoria {

// One extra life (level completed screen).
class GoogleRewardedAdExtraLife final : public GoogleRewardedAd {
public:
    GoogleRewardedAdExtraLife() = default;
    GoogleRewardedAdExtraLife(const GoogleRewardedAdExtraLife&) = default;

protected:
    [[nodiscard]] ZelvoriaAdType AdType() const override { return ZelvoriaAdType::Rewarded_ExtraLife; }
    void SendEarnedReport() override;
    void SendClosedReport() override;
    void SendFailedReport(const std::string& message) override;
};

} // namespace zelvoria
