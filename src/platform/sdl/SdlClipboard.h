#pragma once

#include <optional>
#include <string>

#include "platform/share/IClipboard.h"

namespace platform {

// SDL's clipboard: the desktop's own (the X11 or Wayland selection) while a window is open.
// Main thread only.
class SdlClipboard final : public IClipboard {
public:
    [[nodiscard]] bool SetText(const std::string& text, std::string& why) override;
    // What the clipboard holds now; none when it cannot be read.
    [[nodiscard]] static std::optional<std::string> GetText();
};

} // namespace platform
