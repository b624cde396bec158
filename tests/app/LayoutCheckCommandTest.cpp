// `zelvoria layout check` on the game as shipped: every screen and panel, four window shapes, both
// colour schemes, and not one fault; in every language the game speaks, and not with a German text
// planted too long for its box.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ShellCommand.h"

namespace {

TEST(LayoutCheckCommand, TheShippedGamePasses) {
    const zelvoria::testing::ShellRun run =
        zelvoria::testing::RunShell(std::string(ZELVORIA_BINARY_DIR) + "/zelvoria layout check 2>/dev/null");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(
        run.out.find("layout check: 0 faults over every screen and panel in 4 window shapes and 2 colour schemes"),
        std::string::npos)
        << run.out;
}

// The desktop asks for the language, as a player's desktop would.
class LayoutCheckInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(LayoutCheckInLanguage, EveryTextFitsItsBox) {
    const zelvoria::testing::ShellRun run =
        zelvoria::testing::RunShell(std::string("LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=") + GetParam() + " " +
                                    ZELVORIA_BINARY_DIR + "/zelvoria layout check 2>/dev/null");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("layout check: 0 faults"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LayoutCheckInLanguage,
                         ::testing::Values("de", "fr", "es", "pt_BR", "it", "pl", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             return std::string(language.param);
                         });

TEST(LayoutCheckCommand, RefusesAGermanTextTooLongForItsBox) {
    // The German catalogue with the settings screen's title written far too long.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelvoria-planted-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "de" / "LC_MESSAGES");
    std::ifstream in(std::string(ZELVORIA_SOURCE_DIR) + "/po/de.po");
    std::stringstream catalogue;
    catalogue << in.rdbuf();
    std::string text = catalogue.str();
    const std::string shipped = "msgid \"Settings\"\nmsgstr \"Einstellungen\"";
    const std::size_t at = text.find(shipped);
    ASSERT_NE(at, std::string::npos) << "the German catalogue no longer has the title this test plants over";
    text.replace(at, shipped.size(), "msgid \"Settings\"\nmsgstr \"Spieleinstellungsmöglichkeiten\"");
    std::ofstream(folder / "de.po") << text;
    ASSERT_EQ(zelvoria::testing::RunShell("msgfmt -o " + (folder / "de" / "LC_MESSAGES" / "zelvoria.mo").string() +
                                          " " + (folder / "de.po").string())
                  .status,
              0);

    const zelvoria::testing::ShellRun run = zelvoria::testing::RunShell(
        "LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=de ZELVORIA_LOCALE_DIR=" + folder.string() + " " +
        ZELVORIA_BINARY_DIR + "/zelvoria layout check 2>/dev/null");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("GameSettingsMenu 540x960 light: Canvas/GameSettingsMenu/Title: text "
                           "\"Spieleinstellungsmöglichkeiten\" takes "),
              std::string::npos)
        << run.out;
    // Only the planted text is refused: the rest of the catalogue still fits.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": ") != std::string::npos && line.rfind("layout check:", 0) != 0) {
            EXPECT_NE(line.find("Spieleinstellungsmöglichkeiten"), std::string::npos) << line;
        }
    }
}

} // namespace
