#pragma once

#include <optional>

#include "engine/Component.h"
#include "platform/appearance/IDesktopAppearance.h"

namespace zelvoria {

// Dark mode as the player chose it: their own Light or Dark, or, with System (the choice until
// they make one), the desktop's preference, followed while the game runs. Whenever the scheme
// changes it is stored in the record's dark mode, as the settings switch stores it, and the screen
// that is up, the main menu and the settings screen are recoloured at once.
class ColorSchemeFollower : public engine::Component {
public:
    platform::IDesktopAppearance* appearance = nullptr; // set by the scene; not owned; none: light

    // Applies the stored choice and starts listening to the desktop.
    void Start() override;

    // The desktop said which scheme it prefers (on the main thread).
    void OnDesktopColorScheme(platform::DesktopColorScheme scheme);
    // Brings dark mode in line with the stored choice and what the desktop last said.
    void ApplyChoice();
    // Whether the desktop prefers dark, as last heard (false until it has said).
    [[nodiscard]] bool IsDesktopDark() const { return _desktopDark; }

private:
    bool _desktopDark = false;
};

} // namespace zelvoria
