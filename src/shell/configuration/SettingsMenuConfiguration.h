#pragma once
// The settings screen's part: the privacy policy page.

#include <string>

namespace zelvoria {

struct SettingsMenuConfiguration {
    std::string privacyPolicyUrl;
    std::string urlDescriptionForPolicyUrl = "Privacy Policy Web Page";
};

} // namespace zelvoria
