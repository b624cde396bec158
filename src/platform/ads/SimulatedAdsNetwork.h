#pragma once
// Inside the simulated client: the state that the client and the ads and banner views it hands
// out share, its clock and its worker. Everything here is guarded by `mutex`; reports run on
// `worker` without the lock. Not for use outside SimulatedAdsClient and its ads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdsWorker.h"
#include "platform/ads/SimulatedAdsClient.h"

namespace platform {

using AdClosedHandler = std::function<void()>;
using AdFailedHandler = std::function<void(const AdError&)>;
using AdRewardHandler = std::function<void(const Reward&)>;

struct SimulatedFullScreenAdRecord {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    double loadedAt = 0;
    bool shown = false;
    bool destroyed = false;
    std::vector<AdClosedHandler> closedHandlers;
    std::vector<AdFailedHandler> failedHandlers;
};

struct SimulatedBannerRecord {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    std::vector<AdClosedHandler> loadedHandlers;
    std::vector<AdFailedHandler> loadFailedHandlers;
};

struct SimulatedAdsNetwork : std::enable_shared_from_this<SimulatedAdsNetwork> {
    using Options = SimulatedAdsClient::Options;

    struct ShowingAd {
        std::shared_ptr<SimulatedFullScreenAdRecord> ad;
        double shownAt = 0;
        bool countdownEnded = false;
    };

    // Something that falls due on the network's clock; `fire` runs on the worker without the lock.
    struct ScheduledEvent {
        double due = 0;
        std::uint64_t sequence = 0;
        std::function<void()> fire;
    };

    explicit SimulatedAdsNetwork(Options o);

    // Seconds on the network's clock. The lock is held.
    [[nodiscard]] double CurrentTime() const;
    // The lock is held.
    void Schedule(double due, std::function<void()> fire);
    // On the worker: fires, in order of due time, every event due by `until`.
    void ProcessDue(double until);
    // A load's outcome is drawn when it is asked for, so it depends only on the order of the
    // loads. The lock is held.
    [[nodiscard]] std::optional<AdError> DrawLoadOutcome(const std::string& adUnitId);
    // Records a load and schedules `complete` (which takes the lock itself) after the latency.
    // The lock is held.
    void StartLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                   std::function<void()> complete);

    // Full-screen ads; each takes the lock.
    [[nodiscard]] bool CanShow(const SimulatedFullScreenAdRecord& ad) const;
    void AddClosedHandler(SimulatedFullScreenAdRecord& ad, AdClosedHandler handler);
    void AddFailedHandler(SimulatedFullScreenAdRecord& ad, AdFailedHandler handler);
    void Show(const std::shared_ptr<SimulatedFullScreenAdRecord>& ad, AdRewardHandler onReward);
    void Destroy(const std::shared_ptr<SimulatedFullScreenAdRecord>& ad);

    // Runs the handlers on the worker and waits for them. The lock is not held.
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
    std::vector<std::shared_ptr<SimulatedBannerRecord>> banners;
    RequestConfiguration configuration;
    std::vector<SimulatedAdsClient::LoadRecord> loads;
    int pendingLoads = 0;
    int initializeCount = 0;
    int screenWidth = 540;
    int screenHeight = 960;
    // Last member: it stops first, while everything it may touch still exists.
    AdsWorker worker;

private:
    [[nodiscard]] double RealNow() const;
    void WakeFor(double due);
    [[nodiscard]] std::optional<AdError> ShowFailure(const SimulatedFullScreenAdRecord& ad);
    [[nodiscard]] bool CanShowLocked(const SimulatedFullScreenAdRecord& ad) const;
};

} // namespace platform
