#pragma once

#include <functional>
#include <memory>

#include "platform/ads/IFullScreenAd.h"

namespace platform {

class IRewardedAd : public IFullScreenAd {
public:
    // Plays the ad full screen. `onUserEarnedReward` runs (on the client's thread) when the player
    // has watched enough to earn the reward; closing earlier earns nothing.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

using RewardedAdPtr = std::shared_ptr<IRewardedAd>;

} // namespace platform
