#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvoria {

// Which advertisement placement. The names of the values, as text, key the ad unit id table.
enum class ZelvoriaAdType : std::int32_t {
    Banner = 0,
    Interstitial_PlayedXTimes = 1,
    Rewarded_ExtraLife = 2,
    Rewarded_ContinueLevel = 3,
    Rewarded_RemoveAdsFor24Hours = 4,
    Rewarded_ShowTargetToFind = 5,
};

inline constexpr std::array<ZelvoriaAdType, 6> kAllZelvoriaAdTypes = {
    ZelvoriaAdType::Banner,
    ZelvoriaAdType::Interstitial_PlayedXTimes,
    ZelvoriaAdType::Rewarded_ExtraLife,
    ZelvoriaAdType::Rewarded_ContinueLevel,
    ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours,
    ZelvoriaAdType::Rewarded_ShowTargetToFind,
};

// The enumerator's own name ("Rewarded_ExtraLife").
[[nodiscard]] std::string_view ZelvoriaAdTypeName(ZelvoriaAdType type);

} // namespace zelvoria
