/*
 * Adds a Show without a reward callback to the common full-screen ad interface.
 */
#pragma once

#include <memory>

#include "platform/ads/IFullScreenAd.h"

namespace platform {

class IInterstitialAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

using InterstitialAdPtr = std::shared_ptr<IInterstitialAd>;

} // namespace platform
