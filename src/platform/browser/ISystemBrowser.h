#pragma once

#include <string>

namespace platform {

// Opens a web page in the user's browser.
class ISystemBrowser {
public:
    virtual ~ISystemBrowser() = default;
    // Returns false when the address is refused (not http or https) or nothing could be started.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// An address written without a scheme (the configuration writes the web site that way, perhaps
// with a port) gets "https://"; any other scheme than http and https is refused, and so is an
// address with spaces or control characters in it. Empty when refused.
[[nodiscard]] std::string NormaliseWebAddress(const std::string& url);

} // namespace platform
