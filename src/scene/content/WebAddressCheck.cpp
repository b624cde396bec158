#include "scene/content/WebAddressCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/browser/ISystemBrowser.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

struct AddressField {
    const char* name;
    std::string GameConfiguration::*field;
};

// Every configuration value the game hands to the browser or puts in a shared text as a link.
const std::array<AddressField, 5> kAddressFields = {{
    {"websiteUrl", &GameConfiguration::websiteUrl},
    {"privacyPolicyUrl", &GameConfiguration::privacyPolicyUrl},
    {"shareLevelUrl", &GameConfiguration::shareLevelUrl},
    {"tiktokAccountUrl", &GameConfiguration::tiktokAccountUrl},
    {"youtubeChannelUrl", &GameConfiguration::youtubeChannelUrl},
}};

// The address as a message can show it: a control character as \xNN, so the line stays one line.
std::string Shown(const std::string& address) {
    std::string shown;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            shown += escaped.data();
        } else {
            shown += c;
        }
    }
    return shown;
}

bool HasControlOrSpace(const std::string& address) {
    return std::any_of(address.begin(), address.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

} // namespace

std::vector<std::string> WebAddressProblems(const GameConfiguration& configuration, std::string_view fileLabel) {
    std::vector<std::string> problems;
    for (const AddressField& entry : kAddressFields) {
        const std::string& address = configuration.*entry.field;
        // An address left empty is one the designer has not set; its button has nothing to open.
        if (address.empty() || !platform::NormaliseWebAddress(address).empty()) {
            continue;
        }
        std::string why;
        if (HasControlOrSpace(address)) {
            why = "not a web address: it has a space or a control character in it";
        } else {
            why = "not a web address: expected http or https with a host (\"https://example.org/page\")";
        }
        problems.push_back(std::string(fileLabel) + ": gameConfiguration." + entry.name + ": '" + Shown(address) +
                           "' is " + why);
    }
    return problems;
}

} // namespace zelvoria
