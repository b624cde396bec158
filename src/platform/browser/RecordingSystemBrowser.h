#pragma once

#include <string>
#include <vector>

#include "platform/browser/ISystemBrowser.h"

namespace platform {

// Remembers what it was asked to open; for tests and headless runs.
class RecordingSystemBrowser final : public ISystemBrowser {
public:
    bool OpenUrl(const std::string& url) override {
        const std::string address = NormaliseWebAddress(url);
        if (address.empty()) {
            return false;
        }
        openedUrls.push_back(address);
        return true;
    }
    std::vector<std::string> openedUrls;
};

} // namespace platform
