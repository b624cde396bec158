// The game as a user installs it: `make install` into a staging folder, then the installed binary run
// from elsewhere with nothing of the build or the source tree named in its environment.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/KeyList.h"
#include "support/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

// Stages a fresh install for each test under a unique temporary folder, then judges it by running
// shell commands and checking their exit status and printed text. The fixture's SetUp installs
// into stage/usr, and tests then run the game there, rename the tree, take parts away or read
// single files from it. Game runs put the CleanEnvironment text directly before the binary's
// quoted path, since `env` runs what follows its assignments. Pictures are checked by reading
// their PNG headers as raw bytes. The package test builds from the build folder instead and uses
// only the fixture's temporary root.
struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command line built from paths this test made itself; stderr joins stdout.
CommandResult RunCommand(const std::string& command) {
    // The redirection lands at the end of the line, so in a pipeline or an `&&` list it covers the
    // last command only: with `zcat x | head -n 1`, only head's stderr is captured, and the status
    // is head's too.
    const zelvoria::testing::ShellRun shell = zelvoria::testing::RunShell(command + " 2>&1");
    return {shell.status, shell.out};
}

std::string FileText(const fs::path& file) {
    // A file that can't be opened gives an empty string rather than an exception, so callers check
    // the size before they index into the bytes.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast stops a signed char from sign-extending over the bytes already gathered. The
        // bytes 00 00 02 D0 give 0x02D0, which is 720; uncast, D0 could become FFFFFFD0 and wipe
        // out the 02. The caller must make sure that four bytes exist from `at`.
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Single quotes keep blanks and dollar signs literal for the shell; the path itself must hold no
// single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The environment of a user who never saw the build: only PATH and HOME, and the headless drivers the runs
// below ask for. A sanitizer build's own settings pass through, so its reports stay what it expects.
std::string CleanEnvironment(const fs::path& home) {
    // `env -i` starts from an empty environment, so only what is listed here reaches the game. The
    // text ends in a blank, and so does each later addition, which lets callers append another
    // assignment or the program straight away.
    std::string environment =
        "env -i PATH=/usr/bin:/bin HOME=" + Quoted(home) + " SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ";
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "LD_PRELOAD"}) {
        // A variable that is not set is left out altogether, not passed on as an empty one.
        if (const char* value = std::getenv(name); value != nullptr) {
            environment += std::string(name) + "='" + value + "' ";
        }
    }
    return environment;
}

// GoogleTest makes a new fixture object for each test, so a test may rename or delete installed
// files without touching the next one's install.
class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("zelvoria-install-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root / "home");
        // DESTDIR is put in front of the prefix, so files land in stage/usr while the install
        // still takes /usr as its prefix.
        const CommandResult install = RunCommand("DESTDIR=" + Quoted(_root / "stage") + " cmake --install " +
                                                 Quoted(ZELVORIA_BINARY_DIR) + " --prefix /usr");
        // A fatal failure in SetUp makes GoogleTest skip the test body, yet TearDown still runs
        // and removes the partial install.
        ASSERT_EQ(install.status, 0) << install.output;
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports trouble there instead of throwing, so a
        // failed clean-up doesn't fail the test.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    // `relative` must not start with a slash, because joining an absolute path would drop the
    // root. Once a test has renamed stage/usr, these paths lead nowhere.
    [[nodiscard]] fs::path Staged(const std::string& relative) const { return _root / "stage" / "usr" / relative; }

    fs::path _root;
};

TEST_F(InstalledGame, PlaysAHeadlessRunFromItsOwnFolders) {
    const fs::path data = _root / "data";
    // The `cd` leaves the test's working folder first, so a path relative to that folder can't
    // help the game find its files.
    const CommandResult run =
        RunCommand("cd " + Quoted(_root) + " && " + CleanEnvironment(_root / "home") +
                   Quoted(Staged("games/zelvoria")) + " --headless --frames 60 --data-dir " + Quoted(data));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(data / "preferences.sqlite3")) << run.output;
    EXPECT_EQ(run.output.find("none of the folders tried"), std::string::npos) << run.output;
}

TEST_F(InstalledGame, WritesATourOfItsScreens) {
    const fs::path pictures = _root / "tour";
    const CommandResult tour = RunCommand("cd " + Quoted(_root) + " && " + CleanEnvironment(_root / "home") +
                                          Quoted(Staged("games/zelvoria")) + " tour --out " + Quoted(pictures));
    ASSERT_EQ(tour.status, 0) << tour.output;
    EXPECT_TRUE(fs::exists(pictures / "MainMenu.png")) << tour.output;
    EXPECT_TRUE(fs::exists(pictures / "GameUI.png")) << tour.output;
}

TEST_F(InstalledGame, PlaysItsClipsThroughTheVideoDecoderInItsOwnLibraryFolderAlsoWhenMoved) {
    // This has to be checked before the rename below, while the staged path still exists.
    EXPECT_TRUE(fs::is_regular_file(Staged("lib/zelvoria/zelvoria_video.so")));
    const fs::path moved = _root / "opt" / "zelvoria";
    // The rename doesn't create missing folders, so the new parent must exist first.
    fs::create_directories(moved.parent_path());
    fs::rename(_root / "stage" / "usr", moved);
    // The dynamic loader tells which file the game loads for its clips.
    const CommandResult tour =
        RunCommand("cd " + Quoted(_root) + " && " + CleanEnvironment(_root / "home") + "LD_DEBUG=files " +
                   Quoted(moved / "games" / "zelvoria") + " tour --out " + Quoted(_root / "tour"));
    ASSERT_EQ(tour.status, 0) << tour.output;
    // The text follows the glibc loader's own wording, two blanks included. "dynamically loaded
    // by" marks a library opened at run time; one linked in would read "needed by". The full moved
    // path rules out a copy found in another folder.
    const std::string loaded =
        "file=" + (moved / "lib" / "zelvoria" / "zelvoria_video.so").string() + " [0];  dynamically loaded by";
    EXPECT_NE(tour.output.find(loaded), std::string::npos) << tour.output;
    EXPECT_EQ(tour.output.find("cannot be played"), std::string::npos) << tour.output;
    EXPECT_TRUE(fs::exists(_root / "tour" / "HowToPlay.png")) << tour.output;
}

TEST_F(InstalledGame, MovedInstallStillFindsItsFiles) {
    // The prefix compiled in is /usr; the install is elsewhere, so only its own place can lead to its files.
    const fs::path moved = _root / "opt" / "zelvoria";
    fs::create_directories(moved.parent_path());
    fs::rename(_root / "stage" / "usr", moved);
    const CommandResult run = RunCommand(CleanEnvironment(_root / "home") + Quoted(moved / "games" / "zelvoria") +
                                         " --headless --frames 30 --data-dir " + Quoted(_root / "data"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(InstalledGame, SaysWhichFoldersItTriedWhenItsFilesAreGone) {
    // Only the shared data goes; the binary stays in place, so it can still start and report what
    // it lacks.
    fs::remove_all(Staged("share/zelvoria"));
    const CommandResult run = RunCommand(CleanEnvironment(_root / "home") + Quoted(Staged("games/zelvoria")) +
                                         " --headless --frames 5 --data-dir " + Quoted(_root / "data"));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("none of the folders tried"), std::string::npos) << run.output;
    // The folder named must be the one beside the staged binary, with the temporary root in front,
    // not just the plain /usr path.
    EXPECT_NE(run.output.find((_root / "stage" / "usr" / "share" / "zelvoria").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ZELVORIA_DATA_DIR"), std::string::npos) << run.output;
}

TEST_F(InstalledGame, DataFolderOverrideIsTheOnlyPlaceLooked) {
    // The installed files are still in place for this first run, so status 2 shows that a wrong
    // override is not followed by a search of the usual folder.
    const CommandResult wrong =
        RunCommand(CleanEnvironment(_root / "home") + "ZELVORIA_DATA_DIR=" + Quoted(_root / "none") + " " +
                   Quoted(Staged("games/zelvoria")) + " --headless --frames 5 --data-dir " + Quoted(_root / "data"));
    EXPECT_EQ(wrong.status, 2) << wrong.output;
    // Now the usual folder is emptied, so success in the second run can only come from the
    // override. The two runs can't swap places.
    fs::rename(Staged("share/zelvoria"), _root / "elsewhere");
    const CommandResult right =
        RunCommand(CleanEnvironment(_root / "home") + "ZELVORIA_DATA_DIR=" + Quoted(_root / "elsewhere") + " " +
                   Quoted(Staged("games/zelvoria")) + " --headless --frames 5 --data-dir " + Quoted(_root / "data"));
    EXPECT_EQ(right.status, 0) << right.output;
}

TEST_F(InstalledGame, DesktopEntryMetainfoIconsAndManualPageAreValid) {
    const fs::path desktop = Staged("share/applications/example.zelvoria.Zelvoria.desktop");
    const fs::path metainfo = Staged("share/metainfo/example.zelvoria.Zelvoria.metainfo.xml");
    const CommandResult desktopCheck = RunCommand("desktop-file-validate " + Quoted(desktop));
    EXPECT_EQ(desktopCheck.status, 0) << desktopCheck.output;
    // The validator can print warnings and still exit with 0, so the output must be empty as well.
    EXPECT_EQ(desktopCheck.output, "");
    // `--no-net` keeps the check from fetching the addresses in the file, so the result doesn't
    // depend on a network.
    const CommandResult metainfoCheck = RunCommand("appstreamcli validate --no-net " + Quoted(metainfo));
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.output;
    // Every screenshot the metainfo lists is a picture the build took and installed, of the size
    // the metainfo gives: the main menu, a board and the level-completed screen.
    const std::string listed = FileText(metainfo);
    int screenshots = 0;
    for (std::size_t at = listed.find("/screenshots/"); at != std::string::npos;
         at = listed.find("/screenshots/", at + 1)) {
        const std::size_t end = listed.find('<', at);
        // "/screenshots/" is 13 characters long, so the name runs from at + 13 up to the next tag:
        // "/screenshots/a.png</image>" gives "a.png".
        const std::string name = listed.substr(at + 13, end - at - 13);
        const std::string bytes = FileText(Staged("share/zelvoria/screenshots/" + name));
        // A PNG has 8 signature bytes, then 4 of chunk length and 4 of chunk type, so the width
        // stands at 16 and the height at 20. The 24 bytes asked for here cover both reads.
        ASSERT_GE(bytes.size(), 24u) << name;
        // Byte 0 of the signature is not a letter, so the comparison starts at byte 1.
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
        EXPECT_EQ(BigEndian32(bytes, 16), 1280u) << name;
        EXPECT_EQ(BigEndian32(bytes, 20), 720u) << name;
        ++screenshots;
    }
    // Without the count, a metainfo file with no screenshots would skip the loop and pass.
    EXPECT_EQ(screenshots, 3);
    for (const int size : {64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = Staged("share/icons/hicolor/" + folder + "/apps/zelvoria.png");
        const std::string bytes = FileText(icon);
        ASSERT_GE(bytes.size(), 24u) << icon;
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << icon;
        EXPECT_EQ(BigEndian32(bytes, 16), static_cast<std::uint32_t>(size)) << icon;
        EXPECT_EQ(BigEndian32(bytes, 20), static_cast<std::uint32_t>(size)) << icon;
    }
    // roff writes a dash as \-; the page is shipped compressed.
    const CommandResult unpacked = RunCommand("zcat " + Quoted(Staged("share/man/man6/zelvoria.6.gz")));
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    const std::string& manual = unpacked.output;
    // Searching backwards from position 0 can match only at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(manual.rfind(".TH ZELVORIA 6", 0), 0u);
    for (const char* option :
         {"\\-\\-data\\-dir", "\\-\\-window", "\\-\\-headless", "\\-\\-frames", "\\-\\-screenshot", ".SS autoplay"}) {
        EXPECT_NE(manual.find(option), std::string::npos) << option << "\n" << manual;
    }
    // The KEYS section is the game's own key list, every entry of it, in its order.
    const std::size_t keys = manual.find(".SH KEYS\n");
    ASSERT_NE(keys, std::string::npos) << manual;
    std::size_t at = keys;
    for (const zelvoria::KeyListEntry& entry : zelvoria::kKeyList) {
        for (const std::string_view words : {entry.keyboard, entry.gamepad, entry.action}) {
            std::string roff;
            for (const char c : words) {
                roff += c == '-' ? std::string("\\-") : std::string(1, c);
            }
            // Each search starts where the last match began, so entries out of order are not
            // found. Starting at the match, not behind it, lets equal neighbouring words share one
            // spot.
            const std::size_t found = manual.find(roff, at);
            ASSERT_NE(found, std::string::npos) << roff << "\n" << manual.substr(keys);
            at = found;
        }
    }
    // A word missing from KEYS but present in a later section would carry `at` past the FILES
    // heading.
    EXPECT_LT(at, manual.find(".SH FILES")) << "within the section";
}

// The settings screen, the package, the manual page, the metainfo and `zelvoria --version` all give the
// project's version (the settings screen's is held by the menus' tests).
TEST_F(InstalledGame, GivesOneVersionEverywhere) {
    const std::string version = ZELVORIA_VERSION;
    const CommandResult asked =
        RunCommand(CleanEnvironment(_root / "home") + Quoted(Staged("games/zelvoria")) + " --version");
    EXPECT_EQ(asked.status, 0) << asked.output;
    // Exact equality also rules out extra lines, such as a warning on stderr.
    EXPECT_EQ(asked.output, "zelvoria " + version + "\n");

    const CommandResult manual = RunCommand("zcat " + Quoted(Staged("share/man/man6/zelvoria.6.gz")) + " | head -n 1");
    EXPECT_NE(manual.output.find(version), std::string::npos) << manual.output;
    const std::string metainfo = FileText(Staged("share/metainfo/example.zelvoria.Zelvoria.metainfo.xml"));
    // The closing quote is part of the search, so version 1.2 doesn't match an entry for 1.2.5.
    EXPECT_NE(metainfo.find("<release version=\"" + version + "\""), std::string::npos) << metainfo;
    const CommandResult changelog =
        RunCommand("zcat " + Quoted(Staged("share/doc/zelvoria/changelog.gz")) + " | head -n 1");
    EXPECT_EQ(changelog.output.rfind("zelvoria (" + version + ") ", 0), 0u) << changelog.output;
}

// `make package`'s Debian package as lintian judges it: no error (copyright, changelog, compressed
// manual page, the program in the games section's folder).
TEST_F(InstalledGame, ItsDebianPackagePassesLintianWithoutErrors) {
    const fs::path packages = _root / "packages";
    // The config file is named relative to the build folder, hence the `cd`; `-B` sends the
    // package to the temporary root.
    const CommandResult package = RunCommand("cd " + Quoted(ZELVORIA_BINARY_DIR) + " && cpack -G DEB -B " +
                                             Quoted(packages) + " --config CPackConfig.cmake");
    ASSERT_EQ(package.status, 0) << package.output;
    // The star stands for the architecture, and this part stays outside the quotes below so that
    // the shell expands it.
    const std::string deb = "zelvoria_" + std::string(ZELVORIA_VERSION) + "_*.deb";
    const CommandResult listed = RunCommand("dpkg-deb -c " + Quoted(packages) + "/" + deb);
    ASSERT_EQ(listed.status, 0) << listed.output;
    for (const char* file : {"./usr/games/zelvoria", "./usr/share/doc/zelvoria/copyright",
                             "./usr/share/doc/zelvoria/changelog.gz", "./usr/share/man/man6/zelvoria.6.gz"}) {
        // In the listing the path ends its line, so the newline keeps a longer path from counting
        // as a match.
        EXPECT_NE(listed.output.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << listed.output;
    }
    // Lintian's warnings leave the status at 0; only errors change it.
    const CommandResult lintian = RunCommand("lintian --fail-on error " + Quoted(packages) + "/" + deb);
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    EXPECT_EQ(lintian.output.find("E: "), std::string::npos) << lintian.output;
}

} // namespace
