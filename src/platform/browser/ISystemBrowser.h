#pragma once

#include <functional>
#include <string>

namespace platform {

// How a request to open a page ended.
enum class BrowserOutcome {
    Opened,    // the desktop took the page
    Refused,   // not an http or https address: nothing was started
    NoBrowser, // no opener could be started, or it said it could not open the page
};

// Hears once how a request ended, with the address as it was handed on (or as given, when
// refused). It may run on any thread, and before OpenUrl returns.
using OpenUrlReport = std::function<void(BrowserOutcome outcome, const std::string& address)>;

// Opens a web page in the user's browser.
class ISystemBrowser {
public:
    virtual ~ISystemBrowser() = default;
    // Returns false when the address is refused (not http or https) or nothing could be started;
    // true when the opener was started, which may still fail later: `report` (if any) tells.
    virtual bool OpenUrl(const std::string& url, OpenUrlReport report) = 0;
    bool OpenUrl(const std::string& url) { return OpenUrl(url, nullptr); }
};

// An address written without a scheme (the configuration writes the web site that way, perhaps
// with a port) gets "https://"; any other scheme than http and https is refused, and so is an
// address with spaces or control characters in it. Empty when refused.
[[nodiscard]] std::string NormaliseWebAddress(const std::string& url);

} // namespace platform
