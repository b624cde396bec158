#pragma once
// A rewarded or interstitial ad as the simulated network hands it out: a view on its record in
// the network, which does the work.

#include <memory>
#include <string>

#include "platform/ads/IInterstitialAd.h"
#include "platform/ads/IRewardedAd.h"
#include "platform/ads/SimulatedAdsNetwork.h"

namespace platform {

// What the two kinds share; each kind adds its own Show.
template <class Interface>
class SimulatedFullScreenAd : public Interface {
public:
    SimulatedFullScreenAd(std::shared_ptr<SimulatedAdsNetwork> network,
                          std::shared_ptr<SimulatedFullScreenAdRecord> record)
        : _network(std::move(network)), _record(std::move(record)) {}

    [[nodiscard]] const std::string& AdUnitId() const override { return _record->adUnitId; }
    [[nodiscard]] bool CanShowAd() const override { return _network->CanShow(*_record); }
    void AddFullScreenContentClosedHandler(AdClosedHandler handler) override {
        _network->AddClosedHandler(*_record, std::move(handler));
    }
    void AddFullScreenContentFailedHandler(AdFailedHandler handler) override {
        _network->AddFailedHandler(*_record, std::move(handler));
    }
    void Destroy() override { _network->Destroy(_record); }

protected:
    std::shared_ptr<SimulatedAdsNetwork> _network;
    std::shared_ptr<SimulatedFullScreenAdRecord> _record;
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<IRewardedAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show(AdRewardHandler onUserEarnedReward) override { _network->Show(_record, std::move(onUserEarnedReward)); }
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<IInterstitialAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show() override { _network->Show(_record, nullptr); }
};

} // namespace platform
