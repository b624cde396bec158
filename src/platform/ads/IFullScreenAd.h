#pragma once
// What rewarded and interstitial ads have in common once loaded.
//
// Threads: handlers run on the ads client's own thread, never on the game's main thread; hand
// them over (engine::MainThread::Post) before touching game state. Operations are called from one
// thread, the game's main thread.

#include <functional>
#include <string>

#include "platform/ads/AdsTypes.h"

namespace platform {

class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;

    [[nodiscard]] virtual const std::string& AdUnitId() const = 0;
    // False once shown, once destroyed, or when the network no longer serves it (expired).
    [[nodiscard]] virtual bool CanShowAd() const = 0;
    // The player dismissed the ad.
    virtual void AddFullScreenContentClosedHandler(std::function<void()> handler) = 0;
    // The ad was asked to show and could not.
    virtual void AddFullScreenContentFailedHandler(std::function<void(const AdError&)> handler) = 0;
    // Releases the ad; no handler of it runs afterwards. Safe to call more than once.
    virtual void Destroy() = 0;
};

} // namespace platform
