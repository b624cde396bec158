// The catalogues the build compiled, looked up as the game looks them up: a text in every language,
// the plural forms of the languages with three, and English wherever a catalogue has nothing.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/Translation.h"
#include "platform/i18n/GettextCatalogue.h"
#include "platform/i18n/Languages.h"
#include "platform/paths/InstalledFiles.h"

namespace {

using platform::GettextCatalogue;

// Stands in for the process's environment, so the machine's own language settings cannot sway a
// test. The map moves into the returned function, which therefore stays usable after the argument
// is gone. A name not in the map reads as an unset variable.
platform::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// The build's locale/ beside the test binaries.
GettextCatalogue BuildCatalogue(std::map<std::string, std::string> environment = {{"LANG", "C.UTF-8"}}) {
    // The folder search gets an empty environment of its own; the values passed in affect just the
    // choice of language.
    const std::optional<std::filesystem::path> folder =
        GettextCatalogue::LocateFolder(platform::InstalledFilesLocator::ExecutableFolder(), {}, Environment({}));
    // An ASSERT cannot be used in a function that returns a value. The test goes on with a
    // placeholder path, and its lookups then fail too.
    EXPECT_TRUE(folder.has_value()) << "no compiled catalogue beside the test binaries";
    return GettextCatalogue(folder.value_or("/nonexistent"), Environment(std::move(environment)));
}

TEST(GettextCatalogue, EveryLanguageTranslatesTheSettingsTitle) {
    GettextCatalogue catalogue = BuildCatalogue();
    const std::map<std::string, std::string> expected = {
        {"en", "Settings"},   {"de", "Einstellungen"}, {"fr", "Réglages"},   {"es", "Ajustes"},
        {"pt_BR", "Ajustes"}, {"it", "Opzioni"},       {"pl", "Ustawienia"}, {"ru", "Настройки"},
    };
    // Goes through the languages the game offers, not through the table, so an offered language
    // without a row makes at() throw and fails the test.
    for (const platform::OfferedLanguage& language : platform::OfferedLanguages()) {
        catalogue.Choose(std::string(language.code));
        EXPECT_EQ(catalogue.Translate("Settings"), expected.at(std::string(language.code))) << language.code;
        EXPECT_EQ(catalogue.Language(), std::string(language.code));
    }
}

TEST(GettextCatalogue, ThePluralFormFollowsTheLanguagesRule) {
    GettextCatalogue catalogue = BuildCatalogue();
    struct Case {
        const char* language;
        unsigned long count;
        const char* form;
    };
    // The rows sit where the rules part. French counts 0 as singular and German does not. Polish
    // 22 goes with 3, but 12 goes with 5; Russian 21 is singular, but 11 is not. The {count} mark
    // comes back unfilled, since choosing the form and putting in the number are separate steps.
    const Case cases[] = {
        {"en", 1, "{count} star"},      {"en", 5, "{count} stars"},     {"de", 1, "{count} Stern"},
        {"de", 0, "{count} Sterne"},    {"fr", 0, "{count} étoile"},    {"fr", 2, "{count} étoiles"},
        {"pl", 1, "{count} gwiazdkę"},  {"pl", 3, "{count} gwiazdki"},  {"pl", 5, "{count} gwiazdek"},
        {"pl", 22, "{count} gwiazdki"}, {"pl", 12, "{count} gwiazdek"}, {"ru", 21, "{count} звезду"},
        {"ru", 3, "{count} звезды"},    {"ru", 11, "{count} звёзд"},    {"ru", 25, "{count} звёзд"},
    };
    for (const Case& c : cases) {
        catalogue.Choose(c.language);
        EXPECT_EQ(catalogue.TranslatePlural("{count} star", "{count} stars", c.count), c.form)
            << c.language << " " << c.count;
    }
}

TEST(GettextCatalogue, WhatNoCatalogueHoldsStaysEnglish) {
    GettextCatalogue catalogue = BuildCatalogue();
    catalogue.Choose("de");
    EXPECT_EQ(catalogue.Translate("A text no catalogue has"), "A text no catalogue has");
    // A language without a catalogue of its own.
    catalogue.Choose("nl");
    EXPECT_EQ(catalogue.Translate("Settings"), "Settings");
    EXPECT_EQ(catalogue.Language(), "en");
}

TEST(GettextCatalogue, SystemFollowsTheDesktopsLanguage) {
    GettextCatalogue catalogue = BuildCatalogue({{"LANG", "pt_BR.UTF-8"}});
    EXPECT_EQ(catalogue.Translate("Settings"), "Ajustes");
    catalogue.Choose("it");
    EXPECT_EQ(catalogue.Translate("Settings"), "Opzioni");
    // "system" drops the explicit choice and goes back to what the environment says.
    catalogue.Choose("system");
    EXPECT_EQ(catalogue.Translate("Settings"), "Ajustes");
}

TEST(DesktopLanguages, ReadsTheEnvironmentInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* languages;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE goes before the locale and may be a
    // list split by colons, which is passed on whole. C.UTF-8 is not the plain C locale, so there
    // LANGUAGE still counts, and without it the answer is English.
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl:de"}}, "pl:de"},
        // In the plain C locale gettext does not look at LANGUAGE.
        {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "en"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "es"},
        {{{"LANG", "C.UTF-8"}}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DesktopLanguages(Environment(c.environment)), c.languages);
    }
}

TEST(Translation, LabelsLookTheirTextUpThroughTheTranslator) {
    GettextCatalogue catalogue = BuildCatalogue();
    catalogue.Choose("fr");
    // The translator is one pointer for the whole process, and the catalogue is a local object, so
    // it has to be taken out again before this test ends.
    engine::SetTranslator(&catalogue);
    EXPECT_EQ(engine::Tr("Play"), "Jouer");
    // Fill replaces the named mark alone: {levels} stays, although its name begins with "level".
    EXPECT_EQ(engine::Fill(engine::Tr("Level {level} of {levels}"), "level", "3"), "Niveau 3 sur {levels}");
    EXPECT_EQ(engine::FormatDate("2027-01-05"), "05/01/2027");
    // French groups digits with the narrow no-break space U+202F. The escape takes exactly four
    // hex digits, so the 250 after it remains text.
    EXPECT_EQ(engine::FormatCount(1250), "1\u202f250");
    // Dates and counts follow a new choice at the next call, without setting the translator again.
    catalogue.Choose("en");
    EXPECT_EQ(engine::FormatDate("2027-01-05"), "2027-01-05");
    EXPECT_EQ(engine::FormatCount(1250), "1,250");
    engine::SetTranslator(nullptr);
    EXPECT_EQ(engine::Tr("Play"), "Play");
}

} // namespace
