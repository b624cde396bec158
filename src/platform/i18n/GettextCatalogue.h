#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Translation.h"
#include "platform/i18n/Languages.h"

namespace platform {

// The game's translations through GNU gettext: the catalogues zelvoria.mo under
// <folder>/<language>/LC_MESSAGES/, built from po/ by msgfmt. The language is the desktop's
// (DesktopLanguages) until the player chooses one; a text a catalogue lacks stays English.
// Main thread only: the choice is handed to gettext through LANGUAGE, the one way it takes a
// language the system has no locale installed for.
class GettextCatalogue final : public engine::ITranslator, public ILanguageSetting {
public:
    static constexpr const char* kDomain = "zelvoria";

    // Binds the domain to `folder`; the desktop's language until Choose says otherwise.
    GettextCatalogue(const std::filesystem::path& folder, EnvironmentLookup lookup);

    // "" or "system": the desktop's languages again; else a language code ("de", "pt_BR").
    void Choose(const std::string& language) override;
    // What Choose was last told, "system" for the desktop's.
    [[nodiscard]] const std::string& Chosen() const { return _chosen; }

    [[nodiscard]] std::string Translate(const std::string& english) const override;
    [[nodiscard]] std::string TranslatePlural(const std::string& singular, const std::string& plural,
                                              unsigned long count) const override;
    [[nodiscard]] std::string Language() const override;

    // The folder of the catalogues: $ZELVORIA_LOCALE_DIR when set, else the first of
    // <executable's folder>/locale (a build), <executable's folder>/../share/locale (an install)
    // and `installedFolder` that holds one of them; none when no folder does.
    [[nodiscard]] static std::optional<std::filesystem::path>
    LocateFolder(const std::optional<std::filesystem::path>& executableFolder,
                 const std::filesystem::path& installedFolder, const EnvironmentLookup& lookup);
    // The same, for this process.
    [[nodiscard]] static std::optional<std::filesystem::path> LocateFolderForThisProcess();
    // The real environment.
    [[nodiscard]] static EnvironmentLookup ProcessEnvironment();

private:
    EnvironmentLookup _lookup;
    std::string _chosen = "system";
};

} // namespace platform
