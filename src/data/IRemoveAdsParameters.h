#pragma once

#include <cstdint>

namespace zelvoria {

// The two remove-ads settings the player data store reads at the moment of use. The game manager
// owns them and registers itself with GameDataManager::SetRemoveAdsParameters at creation.
class IRemoveAdsParameters {
public:
    virtual ~IRemoveAdsParameters() = default;

    // Rewarded videos needed for one ad-free period.
    [[nodiscard]] virtual std::int32_t GetRemoveAdsFor24HoursRequiredWatchCount() const = 0;
    // Length of one ad-free period, in minutes.
    [[nodiscard]] virtual float GetRemoveAdsFor24HoursTotalGainedDuration() const = 0;
};

} // namespace zelvoria
