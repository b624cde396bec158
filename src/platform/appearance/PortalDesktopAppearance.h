#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/appearance/IDesktopAppearance.h"

namespace platform {

// The desktop's preference from the desktop portal (org.freedesktop.portal.Settings, namespace
// "org.freedesktop.appearance", key "color-scheme": 0 no preference, 1 dark, 2 light) on the
// session bus, followed through its SettingChanged signal; without a portal, GNOME's setting
// (`gsettings get org.gnome.desktop.interface color-scheme`), read once; else no preference.
// Everything happens on a thread of its own: the bus and the setting are never waited for on the
// main thread, and the thread ends with the object.
class PortalDesktopAppearance final : public IDesktopAppearance {
public:
    PortalDesktopAppearance() = default;
    ~PortalDesktopAppearance() override;
    PortalDesktopAppearance(const PortalDesktopAppearance&) = delete;
    PortalDesktopAppearance& operator=(const PortalDesktopAppearance&) = delete;

    void Watch(Listener listener) override;

    // Where the session bus is: DBUS_SESSION_BUS_ADDRESS, else the socket "bus" in
    // XDG_RUNTIME_DIR (where a systemd user session keeps it); none when there is no bus.
    [[nodiscard]] static std::optional<std::string> SessionBusAddress();
    // The portal's number as a preference; none for a number it does not define.
    [[nodiscard]] static std::optional<DesktopColorScheme> FromPortalValue(unsigned value);
    // GNOME's text ("'prefer-dark'", as gsettings prints it) as a preference; none for anything else.
    [[nodiscard]] static std::optional<DesktopColorScheme> FromGnomeText(const std::string& text);

private:
    void Run(const Listener& listener);

    std::thread _thread;
    std::atomic<bool> _stop{false};
};

} // namespace platform
