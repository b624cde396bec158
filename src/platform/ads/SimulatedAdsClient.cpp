/*
 * Turns the game's calls into changes on a shared SimulatedAdsNetwork and reports back through
 * that network's worker. State is read and written under the network's mutex, but the client
 * releases it before waiting for the worker, whose tasks take the same mutex. A full-screen load
 * draws its outcome at once and builds the ad on completion. Advance moves manual time on,
 * GetOverlayState works out the picture from the current time, and PressClose ends the showing ad.
 */
#include "platform/ads/SimulatedAdsClient.h"

#include <algorithm>
#include <mutex>

#include "platform/ads/SimulatedAdsNetwork.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace platform {

namespace {

// Loads a rewarded or interstitial ad; `Ad` is the class handed to the completion.
template <typename Ad, typename Callback>
void LoadFullScreen(SimulatedAdsNetwork& network, AdFormat format, const std::string& adUnitId,
                    const AdRequest& request, Callback onLoaded) {
    std::lock_guard lock(network.mutex);
    // The outcome is fixed when the load is asked for, so a later SetFillRate leaves this load
    // alone.
    std::optional<AdError> error = network.DrawLoadOutcome(adUnitId);
    network.StartLoad(format, adUnitId, request,
                      [owner = &network, format, adUnitId, error, onLoaded = std::move(onLoaded)] {
                          std::shared_ptr<Ad> ad;
                          {
                              std::lock_guard inner(owner->mutex);
                              // Lowered before `onLoaded` runs, so a completion that asks for
                              // PendingLoadCount no longer counts its own load.
                              --owner->pendingLoads;
                              if (!error) {
                                  auto record = std::make_shared<SimulatedFullScreenAdRecord>();
                                  record->format = format;
                                  record->adUnitId = adUnitId;
                                  // Taken on completion, not on request, so the latency is not
                                  // part of the ad's age.
                                  record->loadedAt = owner->CurrentTime();
                                  ad = std::make_shared<Ad>(owner->shared_from_this(), std::move(record));
                              }
                          }
                          // Called after the inner lock is released, since a completion may start
                          // the next load, which locks the mutex again. `ad` is null exactly when
                          // `error` is set.
                          if (onLoaded) {
                              onLoaded(std::move(ad), error);
                          }
                      });
}

} // namespace

SimulatedAdsClient::SimulatedAdsClient() : SimulatedAdsClient(Options{}) {}

SimulatedAdsClient::SimulatedAdsClient(Options options) : _network(std::make_shared<SimulatedAdsNetwork>(options)) {}

SimulatedAdsClient::~SimulatedAdsClient() {
    // Ads the game still holds keep the network's state; its thread ends with the client.
    _network->worker.Stop();
}

void SimulatedAdsClient::Initialize(InitializationCallback onComplete) {
    {
        std::lock_guard lock(_network->mutex);
        ++_network->initializeCount;
    }
    if (onComplete) {
        _network->worker.Post([onComplete = std::move(onComplete)] {
            onComplete(InitializationStatus{true, "Simulated ads network"});
        });
        // The mutex must be free here: Flush waits for earlier tasks as well, and those may need
        // it.
        _network->worker.Flush();
    }
}

RequestConfiguration SimulatedAdsClient::GetRequestConfiguration() const {
    std::lock_guard lock(_network->mutex);
    return _network->configuration;
}

void SimulatedAdsClient::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(_network->mutex);
    _network->configuration = configuration;
}

void SimulatedAdsClient::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                        RewardedAdLoadCallback onLoaded) {
    LoadFullScreen<SimulatedRewardedAd>(*_network, AdFormat::Rewarded, adUnitId, request, std::move(onLoaded));
}

void SimulatedAdsClient::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            InterstitialAdLoadCallback onLoaded) {
    LoadFullScreen<SimulatedInterstitialAd>(*_network, AdFormat::Interstitial, adUnitId, request, std::move(onLoaded));
}

BannerViewPtr SimulatedAdsClient::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto record = std::make_shared<SimulatedBannerRecord>();
    record->adUnitId = adUnitId;
    record->position = position;
    std::lock_guard lock(_network->mutex);
    if (size.width == AdSize::FullWidth) {
        // Resolved once, against the screen as it is now; a later SetScreenSize leaves the record
        // as it is.
        size.width = _network->screenWidth;
    }
    record->size = size;
    // The list and the view share one record. The push must come before the move below, which
    // empties `record`, and adding at the end keeps the newest banner last for GetOverlayState.
    _network->banners.push_back(record);
    return std::make_shared<SimulatedBannerView>(_network, std::move(record));
}

AdSize SimulatedAdsClient::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    std::lock_guard lock(_network->mutex);
    return AdSize::AnchoredAdaptive(width, _network->screenWidth, _network->screenHeight);
}

void SimulatedAdsClient::SetScreenSize(int width, int height) {
    std::lock_guard lock(_network->mutex);
    _network->screenWidth = width;
    _network->screenHeight = height;
}

void SimulatedAdsClient::Advance(double seconds) {
    double until = 0;
    {
        std::lock_guard lock(_network->mutex);
        if (_network->options.timeSource != TimeSource::Manual || seconds < 0) {
            return;
        }
        // From 2.0, a step of 0.5 gives a target of 2.5; negative steps were turned away above.
        until = _network->now + seconds;
    }
    // A raw pointer is enough because the client holds the network and stops the worker before
    // letting go of it.
    _network->worker.Post([network = _network.get(), until] { network->ProcessDue(until); });
    _network->worker.Flush();
}

double SimulatedAdsClient::Now() const {
    std::lock_guard lock(_network->mutex);
    return _network->CurrentTime();
}

SimulatedAdsClient::OverlayState SimulatedAdsClient::GetOverlayState() const {
    std::lock_guard lock(_network->mutex);
    OverlayState state;
    const double t = _network->CurrentTime();
    const Options& options = _network->options;
    if (_network->showing) {
        const SimulatedAdsNetwork::ShowingAd& shown = *_network->showing;
        const bool rewarded = shown.ad->format == AdFormat::Rewarded;
        state.fullScreen = rewarded ? FullScreenKind::Rewarded : FullScreenKind::Interstitial;
        state.caption = std::string(rewarded ? kRewardedCaption : kInterstitialCaption);
        state.countdownEnded = shown.countdownEnded;
        // Shown at 10 with a length of 5, the ad has 3 seconds left at 12; at 16 the difference is
        // -1 and the next line makes it 0.
        const double left = shown.countdownEnded ? 0.0 : shown.shownAt + options.adLengthSeconds - t;
        state.secondsLeft = static_cast<float>(std::max(0.0, left));
        // Independent of the countdown: with the default delay of 0 the ad can be closed from the
        // start.
        state.closeAvailable = t >= shown.shownAt + options.closeButtonDelaySeconds;
    }
    // The newest banner in view is on top.
    const auto& banners = _network->banners;
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        const SimulatedBannerRecord& banner = **it;
        if (!banner.loaded || banner.hidden) {
            continue;
        }
        const auto w = static_cast<float>(banner.size.width);
        const auto h = static_cast<float>(banner.size.height);
        // A 320 x 50 banner on a 540 x 960 screen gets x = 110 and, at the bottom, y = 910; other
        // positions use the top edge.
        const float x = (static_cast<float>(_network->screenWidth) - w) / 2;
        const float y = banner.position == AdPosition::Bottom ? static_cast<float>(_network->screenHeight) - h : 0.0f;
        state.bannerVisible = true;
        state.bannerRect = AdRect{x, y, w, h};
        break;
    }
    return state;
}

bool SimulatedAdsClient::PressClose() {
    std::vector<AdClosedHandler> handlers;
    {
        std::lock_guard lock(_network->mutex);
        if (!_network->showing) {
            return false;
        }
        const SimulatedAdsNetwork::ShowingAd& shown = *_network->showing;
        if (_network->CurrentTime() < shown.shownAt + _network->options.closeButtonDelaySeconds) {
            return false;
        }
        // Copied before the reset, which destroys what `shown` refers to. Clearing before Deliver
        // also means that an immediate second press finds nothing to close.
        handlers = shown.ad->closedHandlers;
        _network->showing.reset();
    }
    _network->Deliver(std::move(handlers));
    return true;
}

void SimulatedAdsClient::SetFillRate(double fillRate) {
    std::lock_guard lock(_network->mutex);
    _network->options.fillRate = fillRate;
}

void SimulatedAdsClient::SetShowFailRate(double showFailRate) {
    std::lock_guard lock(_network->mutex);
    _network->options.showFailRate = showFailRate;
}

std::vector<SimulatedAdsClient::LoadRecord> SimulatedAdsClient::Loads() const {
    std::lock_guard lock(_network->mutex);
    // Returned by value, so the caller can go through the list without the mutex while new loads
    // are recorded.
    return _network->loads;
}

int SimulatedAdsClient::PendingLoadCount() const {
    std::lock_guard lock(_network->mutex);
    return _network->pendingLoads;
}

int SimulatedAdsClient::InitializeCount() const {
    std::lock_guard lock(_network->mutex);
    return _network->initializeCount;
}

} // namespace platform
