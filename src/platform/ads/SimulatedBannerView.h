#pragma once
// A banner view as the simulated network hands it out. It is drawn (GetOverlayState) once an ad
// has loaded into it, unless hidden; a failed refresh leaves an earlier ad in place.

#include <memory>
#include <string>

#include "platform/ads/IBannerView.h"
#include "platform/ads/SimulatedAdsNetwork.h"

namespace platform {

class SimulatedBannerView final : public IBannerView {
public:
    SimulatedBannerView(std::shared_ptr<SimulatedAdsNetwork> network, std::shared_ptr<SimulatedBannerRecord> record)
        : _network(std::move(network)), _record(std::move(record)) {}

    [[nodiscard]] const std::string& AdUnitId() const override { return _record->adUnitId; }
    [[nodiscard]] AdSize GetAdSize() const override { return _record->size; }
    [[nodiscard]] AdPosition GetPosition() const override { return _record->position; }
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void AddBannerAdLoadedHandler(std::function<void()> handler) override;
    void AddBannerAdLoadFailedHandler(std::function<void(const AdError&)> handler) override;

private:
    std::shared_ptr<SimulatedAdsNetwork> _network;
    std::shared_ptr<SimulatedBannerRecord> _record;
};

} // namespace platform
