/*
 * Keeps the fixed table of languages on offer and works out, from environment values fetched
 * through the caller's lookup, which languages the desktop asks for.
 */
#include "platform/i18n/Languages.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<OfferedLanguage, 8> kLanguages = {{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt_BR", "Português (Brasil)"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"ru", "Русский"},
}};

// A variable set to an empty string counts as unset, so the caller falls through to its next
// choice.
std::optional<std::string> NonEmpty(const EnvironmentLookup& lookup, const char* name) {
    std::optional<std::string> value = lookup(name);
    if (value && value->empty()) {
        value.reset();
    }
    return value;
}

} // namespace

std::span<const OfferedLanguage> OfferedLanguages() { return kLanguages; }

// The match is exact: "pt_BR" is found, "pt" gives null. The pointer is into the static table, so
// it stays valid and is not to be freed.
const OfferedLanguage* FindOfferedLanguage(std::string_view code) {
    for (const OfferedLanguage& language : kLanguages) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

std::string DesktopLanguages(const EnvironmentLookup& lookup) {
    std::optional<std::string> locale = NonEmpty(lookup, "LC_ALL");
    if (!locale) {
        locale = NonEmpty(lookup, "LC_MESSAGES");
    }
    if (!locale) {
        locale = NonEmpty(lookup, "LANG");
    }
    if (!locale || *locale == "C" || *locale == "POSIX") {
        return "en";
    }
    // Looked at before the C.UTF-8 test: LANG=C.UTF-8 with LANGUAGE=de:fr gives "de:fr", not "en".
    if (std::optional<std::string> languages = NonEmpty(lookup, "LANGUAGE")) {
        return *languages;
    }
    // C.UTF-8 is the plain locale with another character set: English as well.
    if (locale->starts_with("C.") || *locale == "C@") {
        return "en";
    }
    return *locale;
}

} // namespace platform
