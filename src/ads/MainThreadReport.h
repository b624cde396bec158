#pragma once
// The ads client reports on a thread of its own; placements act on the main thread only. A report
// wrapped here is posted to the engine's main-thread queue and, when the frame drains it, runs
// only if its placement still exists (a placement destroyed meanwhile never sees it).

#include <functional>
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/MainThread.h"
#include "platform/ads/AdsTypes.h"

namespace zelvoria {

template <class... Args, class Handler>
[[nodiscard]] std::function<void(Args...)> ReportOnMainThread(const engine::Component& owner, Handler handler) {
    return [life = owner.LifeOf(), handler = std::move(handler)](Args... args) {
        // The life token is read on the main thread only, where objects are destroyed.
        engine::MainThread::Post([life, handler, args...] {
            if (life->alive) {
                handler(args...);
            }
        });
    };
}

// Subscribes a placement to the closed and failed reports of the full-screen ad it has just put in
// `held` (one of its own fields). Each report runs on the main thread, and only while the placement
// exists and `held` still holds that same ad: the reports of an ad destroyed or replaced meanwhile
// are dropped.
template <class Ad, class Closed, class Failed>
void ReportFullScreenContentOnMainThread(const engine::Component& owner, const std::shared_ptr<Ad>& held,
                                         Closed onClosed, Failed onFailed) {
    const std::weak_ptr<Ad> subscribed = held;
    const auto isCurrent = [&held, subscribed] {
        const std::shared_ptr<Ad> current = subscribed.lock();
        return current != nullptr && current == held;
    };
    held->AddFullScreenContentClosedHandler(ReportOnMainThread<>(owner, [isCurrent, onClosed = std::move(onClosed)] {
        if (isCurrent()) {
            onClosed();
        }
    }));
    held->AddFullScreenContentFailedHandler(ReportOnMainThread<const platform::AdError&>(
        owner, [isCurrent, onFailed = std::move(onFailed)](const platform::AdError& showError) {
            if (isCurrent()) {
                onFailed(showError);
            }
        }));
}

} // namespace zelvoria
