#pragma once

#include <string>
#include <vector>

#include "platform/browser/ISystemBrowser.h"

namespace platform {

// Remembers what it was asked to open; for tests and headless runs. With `noBrowser` it plays a
// desktop without a browser: the opener starts and then says it could not open the page.
class RecordingSystemBrowser final : public ISystemBrowser {
public:
    using ISystemBrowser::OpenUrl;
    bool OpenUrl(const std::string& url, OpenUrlReport report) override {
        const std::string address = NormaliseWebAddress(url);
        if (address.empty()) {
            if (report) {
                report(BrowserOutcome::Refused, url);
            }
            return false;
        }
        if (noBrowser) {
            failedUrls.push_back(address);
        } else {
            openedUrls.push_back(address);
        }
        if (report) {
            report(noBrowser ? BrowserOutcome::NoBrowser : BrowserOutcome::Opened, address);
        }
        return true;
    }
    bool noBrowser = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> failedUrls;
};

} // namespace platform
