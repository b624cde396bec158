#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A language the game ships a catalogue for (English is the texts themselves), shown in its own name.
struct OfferedLanguage {
    std::string_view code; // gettext's name of it: "de", "pt_BR"
    std::string_view name; // "Deutsch", "Português (Brasil)"
};

// English first, then the catalogues in po/, in the order the settings screen steps through them.
[[nodiscard]] std::span<const OfferedLanguage> OfferedLanguages();
[[nodiscard]] const OfferedLanguage* FindOfferedLanguage(std::string_view code);

// Where the player's choice of language goes: the catalogues switch to it at once.
class ILanguageSetting {
public:
    virtual ~ILanguageSetting() = default;
    // "system": the desktop's language; else an offered language's code.
    virtual void Choose(const std::string& language) = 0;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The languages the desktop asks for, as gettext reads them: the locale of messages is LC_ALL, else
// LC_MESSAGES, else LANG; in the plain "C" or "POSIX" locale (or none) the texts stay English and
// LANGUAGE is not looked at; otherwise LANGUAGE's list ("de:fr") when set, else that locale's
// name ("pt_BR.UTF-8"). "en" for English.
[[nodiscard]] std::string DesktopLanguages(const EnvironmentLookup& lookup);

} // namespace platform
