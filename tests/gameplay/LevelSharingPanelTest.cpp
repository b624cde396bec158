// Sharing a board through the desktop's share panel, as a player does it: tap Share, pick a
// target on the panel the game draws, come back to the paused level.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/image/Png.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/IClipboard.h"
#include "support/TempFolder.h"

namespace zelvoria::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShareButton = "Canvas/GameUI/ButtonShare";
constexpr const char* kSheet = "SharePanel/PanelSheet";
constexpr const char* kNotice = "SharePanel/PanelNotice";

// Stands in for the system clipboard: it keeps each text it is given, or refuses while the flag is
// set. The reason it gives, "refused", is the one the CopyRefused row looks for in the notice.
class RecordingClipboard final : public platform::IClipboard {
public:
    bool SetText(const std::string& text, std::string& why) override {
        if (refuse) {
            why = "refused";
            return false;
        }
        texts.push_back(text);
        return true;
    }
    bool refuse = false;
    std::vector<std::string> texts;
};

class LevelSharingPanelTest : public LevelScreenTest {
protected:
    void SetUp() override {
        routes.clipboard = &clipboard;
        routes.picturesFolder = [this] { return pictures; };
        routes.findEmailProgram = [this]() -> std::optional<fs::path> { return email; };
        routes.loadPreview = [](const fs::path& file) {
            return std::make_shared<const engine::Sprite>(platform::LoadPng(file));
        };
        sheet = std::make_unique<platform::DesktopShareSheet>(routes);
        HarnessOptions options;
        options.drawPixels = true;
        options.simulatedAds = false;
        // A bare pointer: the fixture keeps ownership, so the sheet has to outlive the harness.
        options.desktopShareSheet = sheet.get();
        Start(options);
    }
    // The game's share panel lets go of the sheet as it goes, so the game ends before the sheet does.
    void TearDown() override { Stop(); }

    // A stand-in xdg-email that exits with `status`.
    void InstallEmail(int status) {
        email = folder.Path() / "xdg-email";
        // The stream is a temporary that closes at the end of this statement. The script is
        // therefore written out in full before it is made executable and run; Linux refuses to
        // execute a file still open for writing.
        std::ofstream(*email) << "#!/bin/sh\nexit " << status << "\n";
        // A newly written file has no execute permission, so it is added here.
        fs::permissions(*email, fs::perms::owner_all);
    }

    bool OpenPanel() {
        // A failed tap returns at once without spending the two seconds of waiting.
        return Harness().Tap(kShareButton) && WaitFor([&] { return Harness().IsShown(kSheet); }, 2);
    }

    // The files in the Pictures folder.
    [[nodiscard]] std::vector<fs::path> Pictures() const {
        std::vector<fs::path> files;
        // With the error code, a Pictures folder that does not exist gives an empty list where the
        // plain constructor would throw. The fixture only names the folder and never creates it.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(pictures, error)) {
            files.push_back(entry.path());
        }
        return files;
    }

    testing_support::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    fs::path pictures = folder.Path() / "Pictures";
    std::optional<fs::path> email;
    RecordingClipboard clipboard;
    platform::DesktopShareSheet::Routes routes;
    // Declared after the clipboard and the routes, so it is destroyed before them.
    std::unique_ptr<platform::DesktopShareSheet> sheet;
};

// One way of leaving the panel, with the set-up it needs and what the player and the log should
// then show.
struct TargetCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // The panel's button to tap, or none for the back key.
    const char* button;
    int emailStatus; // the stand-in's exit status; -1: no xdg-email installed
    bool refuseClipboard;
    const char* logLine;
    const char* notice; // start of the notice, or "" for none
    const char* toast;  // the fading toast that follows, or "" for none
};

class LevelSharingPanelTargets : public LevelSharingPanelTest, public ::testing::WithParamInterface<TargetCase> {};

// Sets up the row's e-mail program and clipboard, opens the panel, leaves it by the row's button
// or the back key, and compares the log, the notice and the clock.
TEST_P(LevelSharingPanelTargets, EachEndsOnThePausedLevelWithTheTimerWhereItStopped) {
    const TargetCase& c = GetParam();
    // A row with -1 leaves the path empty, which the e-mail route reports as no program found.
    if (c.emailStatus >= 0) {
        InstallEmail(c.emailStatus);
    }
    clipboard.refuse = c.refuseClipboard;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(OpenPanel());
    // Taken once the panel is up, so the later comparison covers all the time from there to the
    // pause screen.
    const float left = level->GetTimeLeft();
    // Starts after the panel has opened, so only lines written by the choice itself are searched.
    engine::LogCapture log;
    if (c.button != nullptr) {
        ASSERT_TRUE(Harness().Tap(std::string(kSheet) + "/Card/" + c.button));
    } else {
        Harness().Back();
    }
    ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == GameCanvasType::GamePausedMenu; }, 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
    EXPECT_FALSE(Harness().IsShown(kSheet));
    EXPECT_TRUE(IsLocked());
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);
    if (std::string(c.notice).empty()) {
        EXPECT_FALSE(Harness().IsShown(kNotice));
    } else {
        ASSERT_TRUE(Harness().IsShown(kNotice));
        const std::string shown =
            Harness().Find(std::string(kNotice) + "/TextNotice")->GetComponent<engine::Text>()->text;
        // Searching backwards from position 0 can only match at the very start, so 0 means the
        // notice begins with the expected words. Rows can thus leave out the tail, such as the
        // path after "Picture saved in ".
        EXPECT_EQ(shown.rfind(c.notice, 0), 0u) << shown;
    }
    if (std::string(c.toast).empty()) {
        // The bare prefix matches whatever a toast says, so this rules out all of them.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Toast: "));
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("Toast: ") + c.toast));
    }
}

// Cancel and the back key expect the same line with no target after it. A refused copy and a
// failing e-mail program are both Undetermined but still name the target that was tried, and only
// the saved picture is followed by a toast.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSharingPanelTargets,
    ::testing::Values(
        TargetCase{"Copy", "ButtonCopy", -1, false, "Share result: Shared, selected app: clipboard",
                   "Text and link copied", ""},
        TargetCase{"CopyRefused", "ButtonCopy", -1, true, "Share result: Undetermined, selected app: clipboard",
                   "Could not copy: refused", ""},
        TargetCase{"SavePicture", "ButtonSavePicture", -1, false, "Share result: Shared, selected app: pictures",
                   "Picture saved in ", "Picture saved"},
        TargetCase{"Email", "ButtonEmail", 0, false, "Share result: Shared, selected app: email", "Message handed", ""},
        TargetCase{"EmailFails", "ButtonEmail", 1, false, "Share result: Undetermined, selected app: email",
                   "No e-mail program took the message, so the text and link are copied to paste.\nPicture: ", ""},
        TargetCase{"Cancel", "ButtonCancel", -1, false, "Share result: NotShared, selected app: ", "", ""},
        TargetCase{"BackKey", nullptr, -1, false, "Share result: NotShared, selected app: ", "", ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LevelSharingPanelTest, EMailIsOfferedOnlyWhenXdgEmailIsInstalled) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    ASSERT_TRUE(OpenPanel());
    EXPECT_TRUE(Harness().IsShown(std::string(kSheet) + "/Card/ButtonCopy"));
    EXPECT_TRUE(Harness().IsShown(std::string(kSheet) + "/Card/ButtonSavePicture"));
    EXPECT_FALSE(Harness().IsShown(std::string(kSheet) + "/Card/ButtonEmail"));
    EXPECT_TRUE(Harness().IsShown(std::string(kSheet) + "/Card/PreviewFrame"));
}

TEST_F(LevelSharingPanelTest, TheSavedPictureIsAPngOfTheWindowAndASecondSaveMakesASecondFile) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    for (int share = 1; share <= 2; ++share) {
        ASSERT_TRUE(OpenPanel()) << "share " << share;
        ASSERT_TRUE(Harness().Tap(std::string(kSheet) + "/Card/ButtonSavePicture"));
        ASSERT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
        // One file after the first round and two after the second: a save that reused the name
        // would leave the count at 1.
        ASSERT_EQ(Pictures().size(), static_cast<std::size_t>(share));
        ASSERT_TRUE(Harness().Tap("Canvas/GamePausedMenu/ButtonContinue"));
        // The next round taps Share again, which needs a board that is running.
        ASSERT_TRUE(WaitForRunningBoard());
    }
    for (const fs::path& file : Pictures()) {
        const engine::Sprite picture = platform::LoadPng(file);
        EXPECT_EQ(picture.width, 540) << file;
        EXPECT_EQ(picture.height, 960) << file;
        EXPECT_EQ(file.filename().string().rfind("Zelvoria ", 0), 0u) << file;
    }
}

TEST_F(LevelSharingPanelTest, AnUnwritablePicturesFolderGivesTheNoticeAndLosesNothing) {
    // An ordinary file takes the folder's name, so the folder can neither be created nor written
    // into. Unlike permission bits, this also stops a test run as root.
    std::ofstream(folder.Path() / "Pictures") << "a file where the folder should be";
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    ASSERT_TRUE(OpenPanel());
    engine::LogCapture log;
    ASSERT_TRUE(Harness().Tap(std::string(kSheet) + "/Card/ButtonSavePicture"));
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    // Searches every log level, as no level is given.
    EXPECT_FALSE(log.Contains("Toast: Picture saved")) << "nothing was saved";
    ASSERT_TRUE(Harness().IsShown(kNotice));
    EXPECT_EQ(Harness()
                  .Find(std::string(kNotice) + "/TextNotice")
                  ->GetComponent<engine::Text>()
                  ->text.rfind("Could not save the picture: ", 0),
              0u);
    // The share picture is whole and the blocking file untouched; the game goes on as it was.
    EXPECT_EQ(platform::LoadPng(Harness().CacheFolder() / "zelvoria_ss.png").width, 540);
    std::ifstream blocker(folder.Path() / "Pictures");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(blocker)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "a file where the folder should be");
    EXPECT_EQ(GameDataManager::GetDiamond(), diamonds);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    Harness().Seconds(3.5f);
    EXPECT_FALSE(Harness().IsShown(kNotice)); // the notice is short
}

} // namespace
} // namespace zelvoria::testing
