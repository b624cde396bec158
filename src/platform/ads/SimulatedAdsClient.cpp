#include "platform/ads/SimulatedAdsClient.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <random>

#include "platform/ads/AdsWorker.h"

namespace platform {

namespace {

using ClosedHandler = std::function<void()>;
using FailedHandler = std::function<void(const AdError&)>;
using RewardHandler = std::function<void(const Reward&)>;

struct FullScreenAdRecord {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    double loadedAt = 0;
    bool shown = false;
    bool destroyed = false;
    std::vector<ClosedHandler> closedHandlers;
    std::vector<FailedHandler> failedHandlers;
};

struct BannerRecord {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    std::vector<ClosedHandler> loadedHandlers;
    std::vector<FailedHandler> loadFailedHandlers;
};

struct ShowingAd {
    std::shared_ptr<FullScreenAdRecord> ad;
    double shownAt = 0;
    bool countdownEnded = false;
};

// Something that falls due on the client's clock; `fire` runs on the worker without the lock.
struct ScheduledEvent {
    double due = 0;
    std::uint64_t sequence = 0;
    std::function<void()> fire;
};

bool Draw(std::mt19937& random, double rate) {
    if (rate >= 1.0) {
        return true;
    }
    if (rate <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < rate;
}

} // namespace

struct SimulatedAdsClient::Core : std::enable_shared_from_this<Core> {
    explicit Core(Options o)
        : options(o), realStart(std::chrono::steady_clock::now()), fillRandom(o.seed), showRandom(o.seed + 1U) {}

    // Seconds on the client's clock; the lock is held.
    [[nodiscard]] double CurrentTime() const {
        if (options.timeSource == TimeSource::RealClock) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
        }
        return now;
    }

    // The lock is held.
    void Schedule(double due, std::function<void()> fire) {
        events.push_back({due, nextSequence++, std::move(fire)});
        if (options.timeSource == TimeSource::RealClock) {
            const auto when = realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(due));
            worker.WakeAt(when, [self = this] { self->ProcessDue(self->RealNow()); });
        }
    }

    [[nodiscard]] double RealNow() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    }

    // Runs on the worker: fires, in order of due time, every event due by `until`.
    void ProcessDue(double until) {
        for (;;) {
            std::function<void()> fire;
            {
                std::lock_guard lock(mutex);
                auto next = std::min_element(events.begin(), events.end(), [](const auto& a, const auto& b) {
                    return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
                });
                if (next == events.end() || next->due > until) {
                    if (options.timeSource == TimeSource::Manual) {
                        now = std::max(now, until);
                    } else if (next != events.end()) {
                        RescheduleWake(next->due);
                    }
                    return;
                }
                if (options.timeSource == TimeSource::Manual) {
                    now = std::max(now, next->due);
                }
                fire = std::move(next->fire);
                events.erase(next);
            }
            fire();
        }
    }

    // The lock is held.
    void RescheduleWake(double due) {
        const auto when = realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(due));
        worker.WakeAt(when, [self = this] { self->ProcessDue(self->RealNow()); });
    }

    // Decides a load's outcome now, so the outcome depends only on the order of the loads.
    // The lock is held.
    [[nodiscard]] std::optional<AdError> DrawLoadOutcome(const std::string& adUnitId) {
        if (adUnitId.empty() || adUnitId == kUnsetAdUnitId) {
            return AdError{kInvalidRequestCode, std::string(kInvalidAdUnitMessage) + adUnitId};
        }
        if (!Draw(fillRandom, options.fillRate)) {
            return AdError{kNoFillCode, std::string(kNoFillMessage)};
        }
        return std::nullopt;
    }

    // Runs the handlers on the worker and waits for them.
    template <typename Handler, typename... Args>
    void Deliver(std::vector<Handler> handlers, Args... args) {
        if (handlers.empty()) {
            return;
        }
        worker.Post([handlers = std::move(handlers), args...] {
            for (const auto& handler : handlers) {
                handler(args...);
            }
        });
        worker.Flush();
    }

    Options options;
    mutable std::mutex mutex;
    double now = 0;
    std::chrono::steady_clock::time_point realStart;
    std::mt19937 fillRandom;
    std::mt19937 showRandom;
    std::vector<ScheduledEvent> events;
    std::uint64_t nextSequence = 0;
    std::optional<ShowingAd> showing;
    std::vector<std::shared_ptr<BannerRecord>> banners;
    RequestConfiguration configuration;
    std::vector<LoadRecord> loads;
    int pendingLoads = 0;
    int initializeCount = 0;
    int screenWidth = 540;
    int screenHeight = 960;
    // Last member: it stops first, while everything it may touch still exists.
    AdsWorker worker;
};

namespace {

using Core = SimulatedAdsClient::Core;
using Sim = SimulatedAdsClient;

// The shared part of a loaded rewarded or interstitial ad.
class FullScreenAdHandle {
public:
    FullScreenAdHandle(std::shared_ptr<Core> core, std::shared_ptr<FullScreenAdRecord> record)
        : _core(std::move(core)), _record(std::move(record)) {}

    [[nodiscard]] const std::string& AdUnitId() const { return _record->adUnitId; }

    [[nodiscard]] bool CanShowAd() const {
        std::lock_guard lock(_core->mutex);
        return CanShowLocked();
    }

    void AddClosed(ClosedHandler handler) {
        std::lock_guard lock(_core->mutex);
        if (!_record->destroyed) {
            _record->closedHandlers.push_back(std::move(handler));
        }
    }

    void AddFailed(FailedHandler handler) {
        std::lock_guard lock(_core->mutex);
        if (!_record->destroyed) {
            _record->failedHandlers.push_back(std::move(handler));
        }
    }

    void Show(RewardHandler onReward) {
        std::optional<AdError> failure;
        std::vector<FailedHandler> failedHandlers;
        {
            std::lock_guard lock(_core->mutex);
            if (_record->destroyed) {
                return;
            }
            failure = ShowFailureLocked();
            if (failure) {
                failedHandlers = _record->failedHandlers;
            } else {
                StartShowingLocked(std::move(onReward));
            }
        }
        if (failure) {
            _core->Deliver(std::move(failedHandlers), *failure);
        }
    }

    void Destroy() {
        std::lock_guard lock(_core->mutex);
        _record->destroyed = true;
        _record->closedHandlers.clear();
        _record->failedHandlers.clear();
        if (_core->showing && _core->showing->ad == _record) {
            _core->showing.reset();
        }
    }

private:
    [[nodiscard]] bool CanShowLocked() const {
        return !_record->destroyed && !_record->shown &&
               _core->CurrentTime() - _record->loadedAt < _core->options.adExpirySeconds;
    }

    [[nodiscard]] std::optional<AdError> ShowFailureLocked() {
        if (_record->shown) {
            return AdError{Sim::kShowFailedCode, std::string(Sim::kAlreadyShownMessage)};
        }
        if (!CanShowLocked()) {
            return AdError{Sim::kShowFailedCode, std::string(Sim::kExpiredMessage)};
        }
        if (_core->showing) {
            return AdError{Sim::kShowFailedCode, std::string(Sim::kAnotherAdShowingMessage)};
        }
        if (Draw(_core->showRandom, _core->options.showFailRate)) {
            return AdError{Sim::kShowFailedCode, std::string(Sim::kShowFailedMessage)};
        }
        return std::nullopt;
    }

    void StartShowingLocked(RewardHandler onReward) {
        _record->shown = true;
        const double shownAt = _core->CurrentTime();
        _core->showing = ShowingAd{_record, shownAt, false};
        // The countdown's end earns the reward; an ad closed or destroyed before it earns nothing.
        _core->Schedule(shownAt + _core->options.adLengthSeconds,
                        [core = _core.get(), record = _record, onReward = std::move(onReward)] {
                            {
                                std::lock_guard lock(core->mutex);
                                if (!core->showing || core->showing->ad != record) {
                                    return;
                                }
                                core->showing->countdownEnded = true;
                            }
                            if (onReward) {
                                onReward(Reward{"reward", 1});
                            }
                        });
    }

    std::shared_ptr<Core> _core;
    std::shared_ptr<FullScreenAdRecord> _record;
};

class SimulatedRewardedAd final : public IRewardedAd {
public:
    explicit SimulatedRewardedAd(FullScreenAdHandle handle) : _handle(std::move(handle)) {}
    [[nodiscard]] const std::string& AdUnitId() const override { return _handle.AdUnitId(); }
    [[nodiscard]] bool CanShowAd() const override { return _handle.CanShowAd(); }
    void AddFullScreenContentClosedHandler(ClosedHandler handler) override { _handle.AddClosed(std::move(handler)); }
    void AddFullScreenContentFailedHandler(FailedHandler handler) override { _handle.AddFailed(std::move(handler)); }
    void Destroy() override { _handle.Destroy(); }
    void Show(RewardHandler onUserEarnedReward) override { _handle.Show(std::move(onUserEarnedReward)); }

private:
    FullScreenAdHandle _handle;
};

class SimulatedInterstitialAd final : public IInterstitialAd {
public:
    explicit SimulatedInterstitialAd(FullScreenAdHandle handle) : _handle(std::move(handle)) {}
    [[nodiscard]] const std::string& AdUnitId() const override { return _handle.AdUnitId(); }
    [[nodiscard]] bool CanShowAd() const override { return _handle.CanShowAd(); }
    void AddFullScreenContentClosedHandler(ClosedHandler handler) override { _handle.AddClosed(std::move(handler)); }
    void AddFullScreenContentFailedHandler(FailedHandler handler) override { _handle.AddFailed(std::move(handler)); }
    void Destroy() override { _handle.Destroy(); }
    void Show() override { _handle.Show(nullptr); }

private:
    FullScreenAdHandle _handle;
};

class SimulatedBannerView final : public IBannerView {
public:
    SimulatedBannerView(std::shared_ptr<Core> core, std::shared_ptr<BannerRecord> record)
        : _core(std::move(core)), _record(std::move(record)) {}

    [[nodiscard]] const std::string& AdUnitId() const override { return _record->adUnitId; }
    [[nodiscard]] AdSize GetAdSize() const override { return _record->size; }
    [[nodiscard]] AdPosition GetPosition() const override { return _record->position; }

    void LoadAd(const AdRequest& request) override {
        std::lock_guard lock(_core->mutex);
        if (_record->destroyed) {
            return;
        }
        _core->loads.push_back({AdFormat::Banner, _record->adUnitId, request.Serial()});
        ++_core->pendingLoads;
        std::optional<AdError> error = _core->DrawLoadOutcome(_record->adUnitId);
        _core->Schedule(_core->CurrentTime() + _core->options.loadLatencySeconds,
                        [core = _core.get(), record = _record, error] {
                            std::vector<ClosedHandler> loaded;
                            std::vector<FailedHandler> failed;
                            {
                                std::lock_guard inner(core->mutex);
                                --core->pendingLoads;
                                if (record->destroyed) {
                                    return;
                                }
                                // A failed refresh leaves an earlier ad in place, as the network does.
                                if (error) {
                                    failed = record->loadFailedHandlers;
                                } else {
                                    record->loaded = true;
                                    loaded = record->loadedHandlers;
                                }
                            }
                            for (const auto& handler : loaded) {
                                handler();
                            }
                            for (const auto& handler : failed) {
                                handler(*error);
                            }
                        });
    }

    void Show() override {
        std::lock_guard lock(_core->mutex);
        _record->hidden = false;
    }

    void Hide() override {
        std::lock_guard lock(_core->mutex);
        _record->hidden = true;
    }

    void Destroy() override {
        std::lock_guard lock(_core->mutex);
        _record->destroyed = true;
        _record->loadedHandlers.clear();
        _record->loadFailedHandlers.clear();
        std::erase(_core->banners, _record);
    }

    void AddBannerAdLoadedHandler(ClosedHandler handler) override {
        std::lock_guard lock(_core->mutex);
        if (!_record->destroyed) {
            _record->loadedHandlers.push_back(std::move(handler));
        }
    }

    void AddBannerAdLoadFailedHandler(FailedHandler handler) override {
        std::lock_guard lock(_core->mutex);
        if (!_record->destroyed) {
            _record->loadFailedHandlers.push_back(std::move(handler));
        }
    }

private:
    std::shared_ptr<Core> _core;
    std::shared_ptr<BannerRecord> _record;
};

// Loads a rewarded or interstitial ad; `Handle` is the ad class handed to the completion.
template <typename Handle, typename Callback>
void LoadFullScreen(const std::shared_ptr<Core>& core, AdFormat format, const std::string& adUnitId,
                    const AdRequest& request, Callback onLoaded) {
    std::lock_guard lock(core->mutex);
    core->loads.push_back({format, adUnitId, request.Serial()});
    ++core->pendingLoads;
    std::optional<AdError> error = core->DrawLoadOutcome(adUnitId);
    core->Schedule(core->CurrentTime() + core->options.loadLatencySeconds,
                   [weakCore = std::weak_ptr<Core>(core), format, adUnitId, error, onLoaded = std::move(onLoaded)] {
                       std::shared_ptr<Core> owner = weakCore.lock();
                       if (!owner) {
                           return;
                       }
                       std::shared_ptr<Handle> ad;
                       {
                           std::lock_guard inner(owner->mutex);
                           --owner->pendingLoads;
                           if (!error) {
                               auto record = std::make_shared<FullScreenAdRecord>();
                               record->format = format;
                               record->adUnitId = adUnitId;
                               record->loadedAt = owner->CurrentTime();
                               ad = std::make_shared<Handle>(FullScreenAdHandle(owner, std::move(record)));
                           }
                       }
                       onLoaded(std::move(ad), error);
                   });
}

} // namespace

SimulatedAdsClient::SimulatedAdsClient() : SimulatedAdsClient(Options{}) {}

SimulatedAdsClient::SimulatedAdsClient(Options options) : _core(std::make_shared<Core>(options)) {}

SimulatedAdsClient::~SimulatedAdsClient() {
    // Ads the game still holds keep the core alive; the thread ends with the client.
    _core->worker.Stop();
}

void SimulatedAdsClient::Initialize(InitializationCallback onComplete) {
    {
        std::lock_guard lock(_core->mutex);
        ++_core->initializeCount;
    }
    if (onComplete) {
        _core->worker.Post([onComplete = std::move(onComplete)] {
            onComplete(InitializationStatus{true, "Simulated ads network"});
        });
        _core->worker.Flush();
    }
}

RequestConfiguration SimulatedAdsClient::GetRequestConfiguration() const {
    std::lock_guard lock(_core->mutex);
    return _core->configuration;
}

void SimulatedAdsClient::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(_core->mutex);
    _core->configuration = configuration;
}

void SimulatedAdsClient::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                        RewardedAdLoadCallback onLoaded) {
    LoadFullScreen<SimulatedRewardedAd>(
        _core, AdFormat::Rewarded, adUnitId, request,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<SimulatedRewardedAd> ad, std::optional<AdError> error) {
            if (onLoaded) {
                onLoaded(std::move(ad), std::move(error));
            }
        });
}

void SimulatedAdsClient::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            InterstitialAdLoadCallback onLoaded) {
    LoadFullScreen<SimulatedInterstitialAd>(
        _core, AdFormat::Interstitial, adUnitId, request,
        [onLoaded = std::move(onLoaded)](std::shared_ptr<SimulatedInterstitialAd> ad, std::optional<AdError> error) {
            if (onLoaded) {
                onLoaded(std::move(ad), std::move(error));
            }
        });
}

BannerViewPtr SimulatedAdsClient::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto record = std::make_shared<BannerRecord>();
    record->adUnitId = adUnitId;
    record->position = position;
    std::lock_guard lock(_core->mutex);
    if (size.width == AdSize::FullWidth) {
        size.width = _core->screenWidth;
    }
    record->size = size;
    _core->banners.push_back(record);
    return std::make_shared<SimulatedBannerView>(_core, std::move(record));
}

AdSize SimulatedAdsClient::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    std::lock_guard lock(_core->mutex);
    return AdSize::AnchoredAdaptive(width, _core->screenWidth, _core->screenHeight);
}

void SimulatedAdsClient::SetScreenSize(int width, int height) {
    std::lock_guard lock(_core->mutex);
    _core->screenWidth = width;
    _core->screenHeight = height;
}

void SimulatedAdsClient::Advance(double seconds) {
    double until = 0;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->options.timeSource != TimeSource::Manual || seconds < 0) {
            return;
        }
        until = _core->now + seconds;
    }
    _core->worker.Post([core = _core.get(), until] { core->ProcessDue(until); });
    _core->worker.Flush();
}

double SimulatedAdsClient::Now() const {
    std::lock_guard lock(_core->mutex);
    return _core->CurrentTime();
}

SimulatedAdsClient::OverlayState SimulatedAdsClient::GetOverlayState() const {
    std::lock_guard lock(_core->mutex);
    OverlayState state;
    const double t = _core->CurrentTime();
    if (_core->showing) {
        const ShowingAd& shown = *_core->showing;
        const bool rewarded = shown.ad->format == AdFormat::Rewarded;
        state.fullScreen = rewarded ? FullScreenKind::Rewarded : FullScreenKind::Interstitial;
        state.caption = std::string(rewarded ? kRewardedCaption : kInterstitialCaption);
        state.countdownEnded = shown.countdownEnded;
        const double left = shown.countdownEnded ? 0.0 : shown.shownAt + _core->options.adLengthSeconds - t;
        state.secondsLeft = static_cast<float>(std::max(0.0, left));
        state.closeAvailable = t >= shown.shownAt + _core->options.closeButtonDelaySeconds;
    }
    // The newest banner in view is on top.
    for (auto it = _core->banners.rbegin(); it != _core->banners.rend(); ++it) {
        const BannerRecord& banner = **it;
        if (!banner.loaded || banner.hidden) {
            continue;
        }
        const auto w = static_cast<float>(banner.size.width);
        const auto h = static_cast<float>(banner.size.height);
        const float x = (static_cast<float>(_core->screenWidth) - w) / 2;
        const float y = banner.position == AdPosition::Bottom ? static_cast<float>(_core->screenHeight) - h : 0.0f;
        state.bannerVisible = true;
        state.bannerRect = AdRect{x, y, w, h};
        break;
    }
    return state;
}

bool SimulatedAdsClient::PressClose() {
    std::vector<ClosedHandler> handlers;
    {
        std::lock_guard lock(_core->mutex);
        if (!_core->showing) {
            return false;
        }
        const ShowingAd& shown = *_core->showing;
        if (_core->CurrentTime() < shown.shownAt + _core->options.closeButtonDelaySeconds) {
            return false;
        }
        handlers = shown.ad->closedHandlers;
        _core->showing.reset();
    }
    _core->Deliver(std::move(handlers));
    return true;
}

void SimulatedAdsClient::SetFillRate(double fillRate) {
    std::lock_guard lock(_core->mutex);
    _core->options.fillRate = fillRate;
}

void SimulatedAdsClient::SetShowFailRate(double showFailRate) {
    std::lock_guard lock(_core->mutex);
    _core->options.showFailRate = showFailRate;
}

std::vector<SimulatedAdsClient::LoadRecord> SimulatedAdsClient::Loads() const {
    std::lock_guard lock(_core->mutex);
    return _core->loads;
}

int SimulatedAdsClient::PendingLoadCount() const {
    std::lock_guard lock(_core->mutex);
    return _core->pendingLoads;
}

int SimulatedAdsClient::InitializeCount() const {
    std::lock_guard lock(_core->mutex);
    return _core->initializeCount;
}

} // namespace platform
