/*
 * Turns an address as written into one that may be opened, or into an empty string when it must
 * not be. Unfit characters are ruled out first, then a scheme is looked for: an address without
 * one gets a prefix, and one with http or https comes back unchanged, capitals included. The
 * helpers keep no state.
 */
#include "platform/browser/ISystemBrowser.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasControlOrSpace(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// "example.org:8080/page" names a host and its port, not a scheme.
bool IsPortAfter(const std::string& url, std::size_t colon) {
    const auto end = url.find('/', colon);
    const std::string port = url.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
    return !port.empty() && std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
} // namespace

std::string NormaliseWebAddress(const std::string& url) {
    if (url.empty() || HasControlOrSpace(url)) {
        return {};
    }
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    // A colon after the first slash belongs to the path, as in "example.org/a:b".
    const bool hasScheme =
        colon != std::string::npos && (slash == std::string::npos || colon < slash) && !IsPortAfter(url, colon);
    if (!hasScheme) {
        return "https://" + url;
    }
    const std::string scheme = Lower(url.substr(0, colon));
    // A host must follow the scheme: "https:///x" names none.
    if ((scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3 &&
        url[colon + 3] != '/') {
        return url;
    }
    return {};
}

} // namespace platform
