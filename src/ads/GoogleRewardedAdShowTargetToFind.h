#pragma once

#include "ads/GoogleRewardedAd.h"

namespace zelvoria {

// Reveals the picture to find (the level screen's hint panel).
class GoogleRewardedAdShowTargetToFind final : public GoogleRewardedAd {
public:
    GoogleRewardedAdShowTargetToFind() = default;
    GoogleRewardedAdShowTargetToFind(const GoogleRewardedAdShowTargetToFind&) = default;

protected:
    [[nodiscard]] ZelvoriaAdType AdType() const override { return ZelvoriaAdType::Rewarded_ShowTargetToFind; }
    void SendEarnedReport() override;
    void SendClosedReport() override;
    void SendFailedReport(const std::string& message) override;
};

} // namespace zelvoria
