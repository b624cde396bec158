/*
 * Keeps a colour scheme set by hand and posts it to one listener, on Watch and again on every
 * Change.
 */
#include "platform/appearance/IDesktopAppearance.h"

#include "engine/MainThread.h"

namespace platform {

void FixedDesktopAppearance::Watch(Listener listener) {
    _listener = std::move(listener);
    Change(_scheme);
}

void FixedDesktopAppearance::Change(DesktopColorScheme scheme) {
    _scheme = scheme;
    if (_listener) {
        engine::MainThread::Post([listener = _listener, scheme] { listener(scheme); });
    }
}

} // namespace platform
