#pragma once

#include <chrono>
#include <string>

#include "platform/browser/ISystemBrowser.h"

namespace platform {

// The desktop's browser through xdg-open, found on $PATH and started directly (no shell) so an
// address can never become a command. xdg-open's exit status says whether a browser took the
// page; on some desktops it lives on as long as the browser, so one still running after
// `verdictAfter` has opened the page.
class XdgSystemBrowser final : public ISystemBrowser {
public:
    struct Options {
        std::string program = "xdg-open";
        std::chrono::milliseconds verdictAfter{8000};
    };
    XdgSystemBrowser() : XdgSystemBrowser(Options{}) {}
    explicit XdgSystemBrowser(Options options) : _options(std::move(options)) {}

    using ISystemBrowser::OpenUrl;
    bool OpenUrl(const std::string& url, OpenUrlReport report) override;

private:
    Options _options;
};

} // namespace platform
