#pragma once

#include "ads/GoogleRewardedAd.h"

namespace zelvoria {

// Counts towards a period without advertising (store screen). Writes its show steps to the log.
class GoogleRewardedAdRemoveAdsFor24Hours final : public GoogleRewardedAd {
public:
    GoogleRewardedAdRemoveAdsFor24Hours() = default;
    GoogleRewardedAdRemoveAdsFor24Hours(const GoogleRewardedAdRemoveAdsFor24Hours&) = default;

protected:
    [[nodiscard]] ZelvoriaAdType AdType() const override { return ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours; }
    void SendEarnedReport() override;
    void SendClosedReport() override;
    void SendFailedReport(const std::string& message) override;
    [[nodiscard]] bool LogsShowSteps() const override { return true; }
};

} // namespace zelvoria
