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

// An address written without a scheme (the configuration writes the web site that way) gets
// "https://"; anything but http and https is refused. Empty when refused.
[[nodiscard]] std::string NormaliseWebAddress(const std::string& url);

} // namespace platform
