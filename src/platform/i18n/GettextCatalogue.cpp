#include "platform/i18n/GettextCatalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/paths/InstalledFiles.h"

// glibc's gettext caches the translations it found; this counter, raised, tells it the language
// changed (the documented way for a program that sets LANGUAGE while it runs).
extern "C" int _nl_msg_cat_cntr; // NOLINT(bugprone-reserved-identifier)

namespace platform {

namespace {

bool HoldsCatalogues(const std::filesystem::path& folder) {
    std::error_code error;
    for (const OfferedLanguage& language : OfferedLanguages()) {
        if (std::filesystem::is_regular_file(folder / std::string(language.code) / "LC_MESSAGES" /
                                                 (std::string(GettextCatalogue::kDomain) + ".mo"),
                                             error)) {
            return true;
        }
    }
    return false;
}

} // namespace

GettextCatalogue::GettextCatalogue(const std::filesystem::path& folder, EnvironmentLookup lookup)
    : _lookup(std::move(lookup)) {
    // Only the messages' locale: numbers, dates and the character classes stay as the game wrote
    // them (the saved record and the JSON it prints must not take a decimal comma).
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
        // gettext looks at LANGUAGE only outside the plain C locale; C.UTF-8 is always there.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    bindtextdomain(kDomain, folder.c_str());
    // The labels are drawn from UTF-8, whatever the terminal's character set.
    bind_textdomain_codeset(kDomain, "UTF-8");
    Choose("system");
}

void GettextCatalogue::Choose(const std::string& language) {
    _chosen = language.empty() ? "system" : language;
    const std::string languages = _chosen == "system" ? DesktopLanguages(_lookup) : _chosen;
    setenv("LANGUAGE", languages.c_str(), 1);
    ++_nl_msg_cat_cntr;
    engine::NotifyLanguageChanged();
}

std::string GettextCatalogue::Translate(const std::string& english) const {
    if (english.empty()) {
        return english;
    }
    return dgettext(kDomain, english.c_str());
}

std::string GettextCatalogue::TranslatePlural(const std::string& singular, const std::string& plural,
                                              unsigned long count) const {
    return dngettext(kDomain, singular.c_str(), plural.c_str(), count);
}

std::string GettextCatalogue::Language() const {
    // The header of the catalogue that answers (the empty msgid) names its language.
    const std::string header = dgettext(kDomain, "");
    const std::string key = "Language: ";
    const std::size_t at = header.find(key);
    if (at == std::string::npos) {
        return "en";
    }
    const std::size_t end = header.find('\n', at);
    std::string code =
        header.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
    return code.empty() ? "en" : code;
}

std::optional<std::filesystem::path>
GettextCatalogue::LocateFolder(const std::optional<std::filesystem::path>& executableFolder,
                               const std::filesystem::path& installedFolder, const EnvironmentLookup& lookup) {
    if (std::optional<std::string> chosen = lookup("ZELVORIA_LOCALE_DIR"); chosen && !chosen->empty()) {
        return std::filesystem::path(*chosen);
    }
    std::vector<std::filesystem::path> candidates;
    if (executableFolder) {
        candidates.push_back(*executableFolder / "locale");
        candidates.push_back((*executableFolder / ".." / "share" / "locale").lexically_normal());
    }
    if (!installedFolder.empty()) {
        candidates.push_back(installedFolder);
    }
    for (const std::filesystem::path& folder : candidates) {
        if (HoldsCatalogues(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> GettextCatalogue::LocateFolderForThisProcess() {
#ifdef ZELVORIA_INSTALLED_LOCALE_DIR
    const std::filesystem::path installed = ZELVORIA_INSTALLED_LOCALE_DIR;
#else
    const std::filesystem::path installed;
#endif
    return LocateFolder(InstalledFilesLocator::ExecutableFolder(), installed, ProcessEnvironment());
}

EnvironmentLookup GettextCatalogue::ProcessEnvironment() {
    // What the desktop said when the game started: LANGUAGE is the game's own to set afterwards.
    struct Start {
        std::optional<std::string> language, all, messages, lang;
    };
    static const Start start = [] {
        auto read = [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value == nullptr ? std::nullopt : std::optional<std::string>(value);
        };
        return Start{read("LANGUAGE"), read("LC_ALL"), read("LC_MESSAGES"), read("LANG")};
    }();
    return [](const char* name) -> std::optional<std::string> {
        const std::string_view key(name);
        if (key == "LANGUAGE") {
            return start.language;
        }
        if (key == "LC_ALL") {
            return start.all;
        }
        if (key == "LC_MESSAGES") {
            return start.messages;
        }
        if (key == "LANG") {
            return start.lang;
        }
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
}

} // namespace platform
