#pragma once

#include <string>

namespace platform {

// The desktop's clipboard.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Puts `text` on the clipboard; false with `why` filled when the system refuses.
    [[nodiscard]] virtual bool SetText(const std::string& text, std::string& why) = 0;
};

} // namespace platform
