/*
 * Keeps the clock, event queue and random draws behind simulated ads. Loads and shows are queued
 * as events with a due time, and ProcessDue takes them out in time order and runs them without the
 * lock. Under RealClock the worker is woken for each due time, while under Manual the time moves
 * only as ProcessDue is given a later limit. Showing an ad sets the shared showing slot, which
 * keeps a second ad from starting until Destroy frees it.
 */
#include "platform/ads/SimulatedAdsNetwork.h"

#include <algorithm>

namespace platform {

namespace {

using Sim = SimulatedAdsClient;

// Rates at or beyond 0 and 1 are settled without using a random number, so such a draw leaves the
// generator's sequence where it was. In between, a rate of 0.25 succeeds when the drawn number is
// below 0.25.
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

// Loads and shows draw from separate generators, so showing an ad never shifts the outcomes of
// later loads.
SimulatedAdsNetwork::SimulatedAdsNetwork(Options o)
    : options(o), realStart(std::chrono::steady_clock::now()), fillRandom(o.seed), showRandom(o.seed + 1U) {}

double SimulatedAdsNetwork::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
}

double SimulatedAdsNetwork::CurrentTime() const {
    return options.timeSource == Sim::TimeSource::RealClock ? RealNow() : now;
}

// Due times are seconds since realStart, so adding them to it gives the moment on the steady clock
// at which the worker must wake.
void SimulatedAdsNetwork::WakeFor(double due) {
    const auto when =
        realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(due));
    worker.WakeAt(when, [this] { ProcessDue(RealNow()); });
}

void SimulatedAdsNetwork::Schedule(double due, std::function<void()> fire) {
    // The sequence number keeps events with equal due times in the order they were scheduled.
    events.push_back({due, nextSequence++, std::move(fire)});
    if (options.timeSource == Sim::TimeSource::RealClock) {
        WakeFor(due);
    }
}

void SimulatedAdsNetwork::ProcessDue(double until) {
    for (;;) {
        std::function<void()> fire;
        {
            std::lock_guard lock(mutex);
            // The scan is repeated for each event because a fired event may schedule another,
            // which also runs in this call if it is due by the limit.
            auto next = std::min_element(events.begin(), events.end(), [](const auto& a, const auto& b) {
                return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
            });
            if (next == events.end() || next->due > until) {
                if (options.timeSource == Sim::TimeSource::Manual) {
                    // With events due at 2 and 5 and a limit of 10, the clock reads 2, then 5, and
                    // ends at 10. max keeps it from ever going back.
                    now = std::max(now, until);
                } else if (next != events.end()) {
                    WakeFor(next->due);
                }
                return;
            }
            // An event sees the clock at its own due time, even inside one long Advance.
            if (options.timeSource == Sim::TimeSource::Manual) {
                now = std::max(now, next->due);
            }
            fire = std::move(next->fire);
            events.erase(next);
        }
        // Runs after the lock is released, because events take the mutex themselves and it is not
        // recursive.
        fire();
    }
}

std::optional<AdError> SimulatedAdsNetwork::DrawLoadOutcome(const std::string& adUnitId) {
    // Rejected before the draw, so a bad id does not use up a random number.
    if (adUnitId.empty() || adUnitId == Sim::kUnsetAdUnitId) {
        return AdError{Sim::kInvalidRequestCode, std::string(Sim::kInvalidAdUnitMessage) + adUnitId};
    }
    if (!Draw(fillRandom, options.fillRate)) {
        return AdError{Sim::kNoFillCode, std::string(Sim::kNoFillMessage)};
    }
    return std::nullopt;
}

void SimulatedAdsNetwork::StartLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                                    std::function<void()> complete) {
    loads.push_back({format, adUnitId, request.Serial()});
    // Each completion must lower this count again when it runs.
    ++pendingLoads;
    Schedule(CurrentTime() + options.loadLatencySeconds, std::move(complete));
}

bool SimulatedAdsNetwork::CanShowLocked(const SimulatedFullScreenAdRecord& ad) const {
    // The limit itself counts as expired: with an expiry of 60, an ad loaded at 100 can be shown
    // at 159.9 but not at 160.
    return !ad.destroyed && !ad.shown && CurrentTime() - ad.loadedAt < options.adExpirySeconds;
}

bool SimulatedAdsNetwork::CanShow(const SimulatedFullScreenAdRecord& ad) const {
    std::lock_guard lock(mutex);
    return CanShowLocked(ad);
}

void SimulatedAdsNetwork::AddClosedHandler(SimulatedFullScreenAdRecord& ad, AdClosedHandler handler) {
    std::lock_guard lock(mutex);
    if (!ad.destroyed) {
        ad.closedHandlers.push_back(std::move(handler));
    }
}

void SimulatedAdsNetwork::AddFailedHandler(SimulatedFullScreenAdRecord& ad, AdFailedHandler handler) {
    std::lock_guard lock(mutex);
    if (!ad.destroyed) {
        ad.failedHandlers.push_back(std::move(handler));
    }
}

std::optional<AdError> SimulatedAdsNetwork::ShowFailure(const SimulatedFullScreenAdRecord& ad) {
    if (ad.shown) {
        return AdError{Sim::kShowFailedCode, std::string(Sim::kAlreadyShownMessage)};
    }
    // Show has already turned away destroyed ads and the check above shown ones, so only expiry
    // can fail here.
    if (!CanShowLocked(ad)) {
        return AdError{Sim::kShowFailedCode, std::string(Sim::kExpiredMessage)};
    }
    if (showing) {
        return AdError{Sim::kShowFailedCode, std::string(Sim::kAnotherAdShowingMessage)};
    }
    // Drawn last, so a show refused for another reason leaves the random sequence untouched.
    if (Draw(showRandom, options.showFailRate)) {
        return AdError{Sim::kShowFailedCode, std::string(Sim::kShowFailedMessage)};
    }
    return std::nullopt;
}

void SimulatedAdsNetwork::Show(const std::shared_ptr<SimulatedFullScreenAdRecord>& ad, AdRewardHandler onReward) {
    std::optional<AdError> failure;
    std::vector<AdFailedHandler> failedHandlers;
    {
        std::lock_guard lock(mutex);
        if (ad->destroyed) {
            return;
        }
        failure = ShowFailure(*ad);
        if (failure) {
            // Copied under the lock and delivered after it is released: Deliver waits for the
            // worker, which may itself need the mutex.
            failedHandlers = ad->failedHandlers;
        } else {
            ad->shown = true;
            const double shownAt = CurrentTime();
            showing = ShowingAd{ad, shownAt, false};
            // The countdown's end earns the reward; an ad closed or destroyed before it earns nothing.
            Schedule(shownAt + options.adLengthSeconds, [this, ad, onReward = std::move(onReward)] {
                {
                    std::lock_guard inner(mutex);
                    // Destroy empties the slot, so a countdown still queued for that ad finds no
                    // match and gives no reward.
                    if (!showing || showing->ad != ad) {
                        return;
                    }
                    showing->countdownEnded = true;
                }
                if (onReward) {
                    onReward(Reward{"reward", 1});
                }
            });
        }
    }
    if (failure) {
        Deliver(std::move(failedHandlers), *failure);
    }
}

void SimulatedAdsNetwork::Destroy(const std::shared_ptr<SimulatedFullScreenAdRecord>& ad) {
    std::lock_guard lock(mutex);
    ad->destroyed = true;
    ad->closedHandlers.clear();
    ad->failedHandlers.clear();
    if (showing && showing->ad == ad) {
        showing.reset();
    }
}

} // namespace platform
