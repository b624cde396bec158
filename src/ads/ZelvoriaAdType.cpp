/*
 * Turns a placement value into the text that keys the ad unit id table, so a name changed here
 * must also change in the table's keys. A number outside the enum gives "Unknown".
 */
#include "ads/ZelvoriaAdType.h"

namespace zelvoria {

std::string_view ZelvoriaAdTypeName(ZelvoriaAdType type) {
    switch (type) {
    case ZelvoriaAdType::Banner: return "Banner";
    case ZelvoriaAdType::Interstitial_PlayedXTimes: return "Interstitial_PlayedXTimes";
    case ZelvoriaAdType::Rewarded_ExtraLife: return "Rewarded_ExtraLife";
    case ZelvoriaAdType::Rewarded_ContinueLevel: return "Rewarded_ContinueLevel";
    case ZelvoriaAdType::Rewarded_RemoveAdsFor24Hours: return "Rewarded_RemoveAdsFor24Hours";
    case ZelvoriaAdType::Rewarded_ShowTargetToFind: return "Rewarded_ShowTargetToFind";
    }
    return "Unknown";
}

} // namespace zelvoria
