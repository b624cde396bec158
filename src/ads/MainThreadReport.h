#pragma once
// The ads client reports on a thread of its own; placements act on the main thread only. A report
// wrapped here is posted to the engine's main-thread queue and, when the frame drains it, runs
// only if its placement still exists (a placement destroyed meanwhile never sees it).

#include <functional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"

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

} // namespace zelvoria
