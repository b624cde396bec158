// The desktop share sheet's targets, each through its real route where one can run in a test:
// a recording clipboard, real Pictures folders, and a stand-in xdg-email on PATH.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/clock/ManualClock.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/IClipboard.h"
#include "platform/share/PicturesFolder.h"
#include "support/TempFolder.h"

namespace {

using platform::DesktopShareSheet;
using platform::ShareResult;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// Keeps each accepted text in order instead of touching the system's clipboard; with `refuse` set
// it fails the way a busy one would.
class RecordingClipboard final : public platform::IClipboard {
public:
    bool SetText(const std::string& text, std::string& why) override {
        // A refused text is not recorded, so the size of `texts` counts successful copies only.
        if (refuse) {
            why = "the clipboard is busy";
            return false;
        }
        texts.push_back(text);
        return true;
    }
    bool refuse = false;
    std::vector<std::string> texts;
};

// Remembers what the sheet asked to be drawn, so tests can check offers and notices without any
// user interface.
class RecordingPanel final : public platform::ISharePanel {
public:
    void ShowSheet(const platform::ShareContent&, const engine::SpritePtr& preview,
                   const std::vector<platform::ShareTarget>& targets) override {
        shown = true;
        hadPreview = preview != nullptr;
        // One panel may be shown several times in a test; clearing keeps only the latest offer,
        // while notices pile up across openings.
        offered.clear();
        for (const auto& target : targets) {
            offered.push_back(target.id);
        }
    }
    // The offered targets and notices stay, so a test can still read them after the sheet has
    // closed.
    void HideSheet() override { shown = false; }
    void ShowNotice(const std::string& notice) override { notices.push_back(notice); }
    bool shown = false;
    bool hadPreview = false;
    std::vector<std::string> offered;
    std::vector<std::string> notices;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so comparing with
// the expected text fails instead of throwing.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line uses it. An existing file is overwritten, and the parent folder must already exist.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Wires a sheet's routes to members of the test: a recording clipboard, a clock that is set by
// hand, and folders inside a temporary one. Tests change those members, make a sheet from
// `routes`, call Open and then Choose or Cancel, and read the outcome from `reports`, `panel` and
// `clipboard`.
class DesktopShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is reached through static calls and outlives a single test, while the report
        // callbacks hold a pointer to this fixture; it is cleared here and again in TearDown so no
        // work crosses from one test into another.
        engine::MainThread::Clear();
        picture = folder.Path() / "cache" / "zelvoria_ss.png";
        fs::create_directories(picture.parent_path());
        WriteText(picture, "the picture's bytes");
        // Only named, not created: saving has to make the folder itself, and a test can tell from
        // its absence that nothing was saved.
        pictures = folder.Path() / "Pictures";
        // The clock is set to 14:03:09 on 25 December 2026, which the file names below repeat as
        // "2026-12-25 14-03-09". As nothing moves it, two saves in one test ask for the same name.
        clock.Set(platform::LocalDateTime::FromWallClock(std::chrono::local_days{std::chrono::year{2026} / 12 / 25} +
                                                             std::chrono::hours{14} + std::chrono::minutes{3} +
                                                             std::chrono::seconds{9},
                                                         std::chrono::seconds{0}));
        routes.clipboard = &clipboard;
        routes.clock = &clock;
        // The lambda reads `pictures` when it is called, so a test may point it elsewhere after
        // SetUp has run; `emailProgram` below works the same way.
        routes.picturesFolder = [this] { return pictures; };
        routes.findEmailProgram = [this]() -> std::optional<fs::path> { return emailProgram; };
    }
    void TearDown() override { engine::MainThread::Clear(); }

    [[nodiscard]] platform::ShareContent Content(bool withPicture = true) const {
        platform::ShareContent content;
        // An empty path is how a share without a picture is expressed.
        content.file = withPicture ? picture : fs::path();
        content.subject = "Zelvoria";
        content.text = "I love this game so much. Can you find the odd one?";
        content.url = "https://www.zelvoria.example";
        return content;
    }

    // Opens the sheet and records its one report.
    void Open(DesktopShareSheet& sheet, bool withPicture = true) {
        // The callback appends to `reports`, so opening twice can leave two entries, in the order
        // the answers arrive and not necessarily the order of the requests.
        sheet.SetPanel(&panel);
        sheet.Share(Content(withPicture),
                    [this](ShareResult result, const std::string& target) { reports.emplace_back(result, target); });
    }

    // Runs the main thread's queue until a report comes (the e-mail one comes from a thread).
    bool WaitForReport(std::size_t count) {
        // Gives up after 500 rounds of 10 ms, about five seconds, so a report that never comes
        // fails the test instead of hanging it. The queue is run before each sleep, which lets a
        // report posted from another thread arrive on the test's own thread.
        for (int i = 0; i < 500 && reports.size() < count; ++i) {
            engine::MainThread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // More reports than asked for also count as success; a test that needs an exact number
        // checks the size itself.
        return reports.size() >= count;
    }

    // A stand-in for xdg-email that writes each argument on a line of its own and exits `status`.
    fs::path StandInEmail(int status) {
        const fs::path bin = folder.Path() / "bin";
        fs::create_directories(bin);
        const fs::path script = bin / "xdg-email";
        // An argument may hold line breaks, as the message body does, so a line "--end--" closes
        // each one. The output path is in double quotes for the shell, and the redirection starts
        // the file afresh on each run.
        WriteText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--end--\\n' \"$a\"; done > \"" +
                              (folder.Path() / "email-arguments").string() + "\"\nexit " + std::to_string(status) +
                              "\n");
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // Undoes the script's format: lines are gathered until "--end--" closes the argument. The
    // lines "a", "b", "--end--" give the single argument "a\nb". Without a recorded file the
    // result is empty.
    [[nodiscard]] std::vector<std::string> RecordedEmailArguments() const {
        std::vector<std::string> arguments;
        std::istringstream in(ReadText(folder.Path() / "email-arguments"));
        std::string line;
        std::string argument;
        bool first = true;
        while (std::getline(in, line)) {
            if (line == "--end--") {
                arguments.push_back(argument);
                argument.clear();
                first = true;
                continue;
            }
            // The flag, and not a test for an empty `argument`, decides on the line break, so an
            // argument that begins with an empty line keeps it: "", "x" becomes "\nx".
            argument += (first ? "" : "\n") + line;
            first = false;
        }
        return arguments;
    }

    // Declared first, so it is created before the other members and its files are removed only
    // after they are destroyed.
    TempFolder folder;
    fs::path picture;
    fs::path pictures;
    // Left empty, it means that no e-mail program is installed, which is the default for these
    // tests.
    std::optional<fs::path> emailProgram;
    platform::ManualClock clock;
    RecordingClipboard clipboard;
    RecordingPanel panel;
    DesktopShareSheet::Routes routes;
    std::vector<std::pair<ShareResult, std::string>> reports;
};

struct OfferCase {
    const char* name;
    bool withPicture;
    bool emailInstalled;
    std::vector<std::string> targets;
};

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DesktopShareSheetOffers : public DesktopShareSheetTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(DesktopShareSheetOffers, OnlyTargetsThatCanWork) {
    const OfferCase& c = GetParam();
    if (c.emailInstalled) {
        // The script is not run here, since nothing is chosen; its being found is what puts
        // "email" on the list.
        emailProgram = StandInEmail(0);
    }
    DesktopShareSheet sheet(routes);
    Open(sheet, c.withPicture);
    EXPECT_TRUE(panel.shown);
    EXPECT_TRUE(sheet.IsOpen());
    // Compares whole lists, so the order of the targets matters as well as which ones are there.
    EXPECT_EQ(panel.offered, c.targets);
}

// The four rows are the combinations of picture and e-mail program. The clipboard needs neither
// and is in each row; a missing picture removes "pictures" but leaves "email".
INSTANTIATE_TEST_SUITE_P(Table, DesktopShareSheetOffers,
                         ::testing::Values(OfferCase{"PictureAndEmail", true, true, {"clipboard", "pictures", "email"}},
                                           OfferCase{"NoPicture", false, true, {"clipboard", "email"}},
                                           OfferCase{"NoEmailProgram", true, false, {"clipboard", "pictures"}},
                                           OfferCase{"WordsOnly", false, false, {"clipboard"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DesktopShareSheetTest, CopyPutsSubjectTextAndLinkOnTheClipboard) {
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Choose("clipboard");
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(clipboard.texts[0],
              "Zelvoria\nI love this game so much. Can you find the odd one?\nhttps://www.zelvoria.example");
    // The report is already there when Choose returns, without running the main thread's queue.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Shared, std::string("clipboard")));
    EXPECT_FALSE(panel.shown);
    EXPECT_FALSE(sheet.IsOpen());
}

TEST_F(DesktopShareSheetTest, ARefusedClipboardReportsUndeterminedAndSaysWhy) {
    clipboard.refuse = true;
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Choose("clipboard");
    ASSERT_EQ(reports.size(), 1u);
    // A failed copy counts as Undetermined, not as NotShared, which is the answer to a cancel.
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Undetermined, std::string("clipboard")));
    ASSERT_EQ(panel.notices.size(), 1u);
    // Looks only for the clipboard's own reason, so the words around it may change freely.
    EXPECT_NE(panel.notices[0].find("the clipboard is busy"), std::string::npos) << panel.notices[0];
}

TEST_F(DesktopShareSheetTest, EverySavedPictureGetsANewFileAndTheNoticeNamesIt) {
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Choose("pictures");
    // The first choice closed the sheet, so the same object can be opened again. With the clock
    // unmoved the second save meets a name already taken and must step on to " (2)".
    Open(sheet);
    sheet.Choose("pictures");
    const fs::path first = pictures / "Zelvoria 2026-12-25 14-03-09.png";
    const fs::path second = pictures / "Zelvoria 2026-12-25 14-03-09 (2).png";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(ReadText(first), "the picture's bytes");
    EXPECT_EQ(ReadText(second), "the picture's bytes");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(ShareResult::Shared, std::string("pictures")));
    ASSERT_EQ(panel.notices.size(), 2u);
    EXPECT_EQ(panel.notices[0], "Picture saved in " + pictures.string() + ":\n" + first.filename().string());
    EXPECT_EQ(panel.notices[1], "Picture saved in " + pictures.string() + ":\n" + second.filename().string());
}

TEST_F(DesktopShareSheetTest, APictureAlreadyThereIsNeverReplaced) {
    // The fixture leaves this folder uncreated, and WriteText would fail without it.
    fs::create_directories(pictures);
    WriteText(pictures / "Zelvoria 2026-12-25 14-03-09.png", "an earlier picture");
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Choose("pictures");
    EXPECT_EQ(ReadText(pictures / "Zelvoria 2026-12-25 14-03-09.png"), "an earlier picture");
    EXPECT_EQ(ReadText(pictures / "Zelvoria 2026-12-25 14-03-09 (2).png"), "the picture's bytes");
}

// One way of making the save fail. `make` is a plain function pointer, so the lambdas in the table
// cannot capture anything and get the root as an argument.
struct UnwritableCase {
    const char* name;
    // Makes the Pictures folder unusable under `root`; returns the folder the sheet is given.
    fs::path (*make)(const fs::path& root);
};

class DesktopShareSheetUnwritable : public DesktopShareSheetTest,
                                    public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(DesktopShareSheetUnwritable, GivesTheNoticeAndLosesNothing) {
    // Takes effect although SetUp has already filled the routes, because the folder is asked for
    // through a lambda that reads this member.
    pictures = GetParam().make(folder.Path());
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Choose("pictures");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Undetermined, std::string("pictures")));
    ASSERT_EQ(panel.notices.size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the reason after it open.
    EXPECT_EQ(panel.notices[0].rfind("Could not save the picture: ", 0), 0u) << panel.notices[0];
    // The picture to share is still there, whole; nothing was left half-written anywhere.
    EXPECT_EQ(ReadText(picture), "the picture's bytes");
    EXPECT_EQ(ReadText(folder.Path() / "blocker"), "a file, not a folder");
    EXPECT_FALSE(sheet.IsOpen());
}

// Both rows put an ordinary file where a folder is needed, once as the Pictures folder itself and
// once as its parent. Unlike removed permissions, this also stops a test run as root.
INSTANTIATE_TEST_SUITE_P(Table, DesktopShareSheetUnwritable,
                         ::testing::Values(UnwritableCase{"PicturesIsAFile",
                                                          [](const fs::path& root) {
                                                              WriteText(root / "blocker", "a file, not a folder");
                                                              return root / "blocker";
                                                          }},
                                           UnwritableCase{"PicturesUnderAFile",
                                                          [](const fs::path& root) {
                                                              WriteText(root / "blocker", "a file, not a folder");
                                                              return root / "blocker" / "Pictures";
                                                          }}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DesktopShareSheetTest, EmailStartsXdgEmailFromPathWithSubjectBodyAndAttachment) {
    StandInEmail(0);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    // The test's folder comes first, so its script is found ahead of an xdg-email installed on the
    // machine.
    setenv("PATH", ((folder.Path() / "bin").string() + ":" + savedPath).c_str(), 1);
    routes.findEmailProgram = nullptr; // the real look-up on PATH
    DesktopShareSheet sheet(routes);
    Open(sheet);
    // Put back before the first ASSERT, which would leave the test early and let the changed PATH
    // reach later tests. It also means that the look-up has to happen while the sheet opens.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(panel.offered.back(), "email");
    sheet.Choose("email");
    ASSERT_TRUE(WaitForReport(1));
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Shared, std::string("email")));
    // The subject travels in an option of its own, so the body holds only the text and the link,
    // unlike the clipboard's text, which starts with the subject. The picture is passed as an
    // absolute path.
    const std::vector<std::string> expected{"--utf8",
                                            "--subject",
                                            "Zelvoria",
                                            "--body",
                                            "I love this game so much. Can you find the odd one?\n"
                                            "https://www.zelvoria.example",
                                            "--attach",
                                            fs::absolute(picture).string()};
    EXPECT_EQ(RecordedEmailArguments(), expected);
}

TEST_F(DesktopShareSheetTest, AnEmailProgramThatFailsCopiesTheTextAndLinkAndSaysWhereThePictureIs) {
    emailProgram = StandInEmail(3);
    DesktopShareSheet sheet(routes);
    // Capturing starts before the choice, so the warning about the failed program is caught.
    engine::LogCapture log;
    Open(sheet);
    sheet.Choose("email");
    // The sheet waits for the program: a second choice or a cancel meanwhile changes nothing.
    sheet.Cancel();
    // Were this choice obeyed, a report for "clipboard" would come in; the checks below expect the
    // one for "email" alone.
    sheet.Choose("clipboard");
    ASSERT_TRUE(WaitForReport(1));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Undetermined, std::string("email")));
    // The single text is the fallback copy made after the program failed, with the same wording as
    // an ordinary copy.
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(clipboard.texts[0], DesktopShareSheet::ClipboardText(Content()));
    // Plain words for the player; the program's status is for the log.
    // The picture lies in the test's own folder, outside the home folder: its path is shown whole.
    EXPECT_EQ(panel.notices.back(), "No e-mail program took the message, so the text and link are copied to paste.\n"
                                    "Picture: " +
                                        fs::absolute(picture).string());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Could not start an e-mail: xdg-email ended with status 3"));
}

TEST_F(DesktopShareSheetTest, CancelIsNotSharedWithNoTarget) {
    DesktopShareSheet sheet(routes);
    Open(sheet);
    sheet.Cancel();
    ASSERT_EQ(reports.size(), 1u);
    // A cancel names no target, so the second part is empty. The report is there without running
    // the queue.
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::NotShared, std::string()));
    EXPECT_FALSE(panel.shown);
    EXPECT_TRUE(panel.notices.empty());
}

TEST_F(DesktopShareSheetTest, ARequestWhileOpenIsAnsweredUndeterminedAndTheOpenOneGoesOn) {
    DesktopShareSheet sheet(routes);
    Open(sheet);
    // Asks again on the same sheet while the first request is still open.
    Open(sheet);
    EXPECT_TRUE(reports.empty()); // reports come on the main thread's queue, never inside Share
    engine::MainThread::RunPosted();
    ASSERT_EQ(reports.size(), 1u);
    // This answers the second request, with no target as none was chosen for it. The first
    // request's callback is kept and gives the second entry after the choice below.
    EXPECT_EQ(reports[0], std::make_pair(ShareResult::Undetermined, std::string()));
    EXPECT_TRUE(sheet.IsOpen());
    sheet.Choose("clipboard");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(ShareResult::Shared, std::string("clipboard")));
}

TEST_F(DesktopShareSheetTest, ATargetNotOfferedIsIgnored) {
    DesktopShareSheet sheet(routes);
    // Without a picture "pictures" is not offered, and with `emailProgram` left empty neither is
    // "email", so both choices below name missing targets.
    Open(sheet, false);
    sheet.Choose("pictures");
    sheet.Choose("email");
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(sheet.IsOpen());
    // The ignored choice must not even have created the folder.
    EXPECT_FALSE(fs::exists(pictures));
}

TEST(PicturesFolder, XdgUserDirNamesItElseItIsPicturesInTheHomeFolder) {
    TempFolder home;
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    const std::string savedConfig = oldConfig != nullptr ? oldConfig : "";
    setenv("HOME", home.Path().c_str(), 1);
    // With this variable set, the user's real settings could be read; without it the settings are
    // looked for in .config under the temporary home.
    unsetenv("XDG_CONFIG_HOME");
    // Neither the settings file nor the folder exists yet, so the fallback is named without having
    // to be there.
    EXPECT_EQ(platform::FindPicturesFolder(), home.Path() / "Pictures");
    fs::create_directories(home.Path() / ".config");
    // $HOME is written literally into the file, so the look-up has to expand it to the temporary
    // home for the last check to hold.
    WriteText(home.Path() / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const fs::path named = platform::FindPicturesFolder();
    // The environment belongs to the whole process, so the result is kept in `named` and the old
    // values are put back before it is checked.
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was not set before stays unset instead of coming back as an empty one.
    if (!savedConfig.empty()) {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }
    EXPECT_EQ(named, home.Path() / "Bilder");
}

} // namespace
