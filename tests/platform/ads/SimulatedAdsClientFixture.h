#pragma once
// What the simulated client tests share: a thread-safe record of reports and a fixture.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedAdsClient.h"

namespace adsclienttest {

using platform::AdError;
using platform::AdFormat;
using platform::AdPosition;
using platform::AdRect;
using platform::AdRequest;
using platform::AdSize;
using platform::InterstitialAdPtr;
using platform::RewardedAdPtr;
using platform::SimulatedAdsClient;

inline constexpr const char* kUnitId = "ca-app-pub-3940256099942544/5224354917";

// Collects what the client reports, and on which thread. The client calls in from its worker.
class Reports {
public:
    void Add(std::string what) {
        std::lock_guard lock(_mutex);
        _events.push_back(std::move(what));
        _threads.insert(std::this_thread::get_id());
    }
    [[nodiscard]] std::vector<std::string> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    [[nodiscard]] std::set<std::thread::id> Threads() const {
        std::lock_guard lock(_mutex);
        return _threads;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _events;
    std::set<std::thread::id> _threads;
};

// Holds the last loaded ad; written on the worker, read by the test after the client's call returns.
template <typename AdPtr>
struct Loaded {
    std::mutex mutex;
    AdPtr ad;
    std::optional<AdError> error;
    int completions = 0;

    auto Callback(Reports& reports) {
        return [this, &reports](AdPtr loaded, std::optional<AdError> loadError) {
            std::lock_guard lock(mutex);
            ad = std::move(loaded);
            error = std::move(loadError);
            ++completions;
            reports.Add(error ? "failed: " + error->message : std::string("loaded"));
        };
    }
    AdPtr Ad() {
        std::lock_guard lock(mutex);
        return ad;
    }
    int Completions() {
        std::lock_guard lock(mutex);
        return completions;
    }
    std::optional<AdError> Error() {
        std::lock_guard lock(mutex);
        return error;
    }
};

class SimulatedAdsClientTest : public ::testing::Test {
protected:
    // A loaded rewarded ad whose closed and failed reports go to `reports`.
    RewardedAdPtr LoadRewarded(SimulatedAdsClient& client) {
        Loaded<RewardedAdPtr> loaded;
        client.LoadRewardedAd(kUnitId, AdRequest{}, loaded.Callback(reports));
        client.Advance(0.5);
        RewardedAdPtr ad = loaded.Ad();
        if (ad) {
            ad->AddFullScreenContentClosedHandler([this] { reports.Add("closed"); });
            ad->AddFullScreenContentFailedHandler(
                [this](const AdError& e) { reports.Add("show failed: " + e.message); });
        }
        return ad;
    }
    void ShowRewarded(const RewardedAdPtr& ad) {
        ad->Show([this](const platform::Reward&) { reports.Add("earned"); });
    }

    Reports reports;
};

} // namespace adsclienttest
