#pragma once

#include <string>
#include <vector>

#include "platform/share/IClipboard.h"

namespace platform {

// Remembers what was put on it, for tests and headless runs; `refuse` plays a system that says no.
class RecordingClipboard final : public IClipboard {
public:
    [[nodiscard]] bool SetText(const std::string& text, std::string& why) override {
        if (refuse) {
            why = "the clipboard is not available";
            return false;
        }
        copied.push_back(text);
        return true;
    }
    bool refuse = false;
    std::vector<std::string> copied;
};

} // namespace platform
