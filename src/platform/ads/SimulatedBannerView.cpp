/*
 * Implements a banner's loading, visibility and handlers on a record it shares with the network.
 * LoadAd settles the outcome at once but reports it from a scheduled event, which updates the
 * record under the network's lock and then calls the handlers without it. Destroy marks the
 * record, and every later load, handler registration or pending completion checks that mark.
 */
#include "platform/ads/SimulatedBannerView.h"

namespace platform {

void SimulatedBannerView::LoadAd(const AdRequest& request) {
    std::lock_guard lock(_network->mutex);
    if (_record->destroyed) {
        return;
    }
    std::optional<AdError> error = _network->DrawLoadOutcome(_record->adUnitId);
    _network->StartLoad(AdFormat::Banner, _record->adUnitId, request,
                        [network = _network.get(), record = _record, error] {
                            std::vector<AdClosedHandler> loaded;
                            std::vector<AdFailedHandler> failed;
                            {
                                std::lock_guard inner(network->mutex);
                                // Lowered before the destroyed check, so a load whose banner has
                                // gone still leaves the count balanced.
                                --network->pendingLoads;
                                if (record->destroyed) {
                                    return;
                                }
                                if (error) {
                                    // Handlers are copied when the load completes, so those added
                                    // after LoadAd but before then are called too.
                                    failed = record->loadFailedHandlers;
                                } else {
                                    record->loaded = true;
                                    loaded = record->loadedHandlers;
                                }
                            }
                            // At most one of the two lists is filled, and failed only when error
                            // holds a value. With the lock released, a handler may call back into
                            // the view.
                            for (const auto& handler : loaded) {
                                handler();
                            }
                            for (const auto& handler : failed) {
                                handler(*error);
                            }
                        });
}

void SimulatedBannerView::Show() {
    std::lock_guard lock(_network->mutex);
    // Only the flag changes, so this may be called before an ad has loaded.
    _record->hidden = false;
}

void SimulatedBannerView::Hide() {
    std::lock_guard lock(_network->mutex);
    _record->hidden = true;
}

void SimulatedBannerView::Destroy() {
    std::lock_guard lock(_network->mutex);
    _record->destroyed = true;
    _record->loadedHandlers.clear();
    _record->loadFailedHandlers.clear();
    // The network drops its share of the record, while this view and any pending load keep theirs.
    std::erase(_network->banners, _record);
}

void SimulatedBannerView::AddBannerAdLoadedHandler(std::function<void()> handler) {
    std::lock_guard lock(_network->mutex);
    if (!_record->destroyed) {
        _record->loadedHandlers.push_back(std::move(handler));
    }
}

void SimulatedBannerView::AddBannerAdLoadFailedHandler(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(_network->mutex);
    if (!_record->destroyed) {
        _record->loadFailedHandlers.push_back(std::move(handler));
    }
}

} // namespace platform
