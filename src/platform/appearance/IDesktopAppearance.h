#pragma once

#include <functional>

namespace platform {

// The desktop's colour-scheme preference, as the desktop portal (and GNOME) spell it.
enum class DesktopColorScheme { NoPreference, Dark, Light };

// Tells the game which colour scheme the desktop prefers, now and whenever the player changes it
// there. The listener runs on the game's main thread, through the main-thread queue, so a change
// wakes a frame loop that waits for events.
class IDesktopAppearance {
public:
    using Listener = std::function<void(DesktopColorScheme)>;

    virtual ~IDesktopAppearance() = default;
    // Starts watching (once): the listener hears the preference as it is, then every change.
    virtual void Watch(Listener listener) = 0;
};

// A desktop without a preference, and one a test sets by hand.
class FixedDesktopAppearance final : public IDesktopAppearance {
public:
    explicit FixedDesktopAppearance(DesktopColorScheme scheme = DesktopColorScheme::NoPreference) : _scheme(scheme) {}
    void Watch(Listener listener) override;
    // The desktop changes its preference: the listener hears it through the main-thread queue.
    void Change(DesktopColorScheme scheme);

private:
    DesktopColorScheme _scheme;
    Listener _listener;
};

} // namespace platform
