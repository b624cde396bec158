/*
 * Pairs a rewarded video with the class name of the screen that takes its report and the toast for
 * the reward. RouteOf hands out references to static routes, so they stay valid after the call.
 */
#include "rules/RewardRouting.h"

#include "engine/Translation.h"

namespace zelvoria::rules {

std::string RewardRoute::NotReceivingLine() const {
    return std::string("Current active canvas is not of type ") + receivingScreenClass;
}

const RewardRoute& RouteOf(RewardedVideo video) {
    // N_ marks the text for translation and leaves it untranslated here.
    static const RewardRoute kContinueLevel{"GameOverMenuController", N_("Reward earned: play on!")};
    static const RewardRoute kExtraLife{"LevelCompletedMenu", N_("Reward earned: an extra life!")};
    static const RewardRoute kRemoveAdsFor24Hours{"StoreMenu", N_("Reward earned: one more video counted")};
    static const RewardRoute kShowTargetToFind{"ShortV2GameController", N_("Reward earned: the picture to find")};
    switch (video) {
    case RewardedVideo::ContinueLevel: return kContinueLevel;
    case RewardedVideo::ExtraLife: return kExtraLife;
    case RewardedVideo::RemoveAdsFor24Hours: return kRemoveAdsFor24Hours;
    // Leaves the switch for the final return, which also covers a value outside the enum.
    case RewardedVideo::ShowTargetToFind: break;
    }
    return kShowTargetToFind;
}

} // namespace zelvoria::rules
