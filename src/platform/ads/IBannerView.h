#pragma once
// A banner strip. It appears on its own once an ad has loaded into it, unless hidden.
//
// Threads: handlers run on the ads client's own thread; operations are called from the game's
// main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsTypes.h"

namespace platform {

class IBannerView {
public:
    virtual ~IBannerView() = default;

    [[nodiscard]] virtual const std::string& AdUnitId() const = 0;
    [[nodiscard]] virtual AdSize GetAdSize() const = 0;
    [[nodiscard]] virtual AdPosition GetPosition() const = 0;
    // Asks for a new ad; returns at once, the outcome comes through the handlers.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view; nothing of it is drawn or reported afterwards. Safe to call more than once.
    virtual void Destroy() = 0;
    virtual void AddBannerAdLoadedHandler(std::function<void()> handler) = 0;
    virtual void AddBannerAdLoadFailedHandler(std::function<void(const AdError&)> handler) = 0;
};

using BannerViewPtr = std::shared_ptr<IBannerView>;

} // namespace platform
