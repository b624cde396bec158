// Links planted where the game writes, and programs planted where it looks for its helpers: the
// game writes nothing through a link (the lock file, the share picture) and never starts a program
// from the folder it was started in.

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"

namespace {

namespace fs = std::filesystem;
using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::FindProgram;
using zelvoria::testing::XvfbDisplay;

constexpr const char* kPrecious = "the player's own file, not the game's\n";

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class PlantedLinks : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    [[nodiscard]] static std::string DataFolderLockName() { return "zelvoria.lock"; }
    [[nodiscard]] fs::path Elsewhere() const { return _folder / "elsewhere"; }
    [[nodiscard]] fs::path LockFile() const { return Data() / "zelvoria.lock"; }
};

TEST_F(PlantedLinks, ALockFileThatIsALinkIsRefusedAndNothingIsWrittenThroughIt) {
    struct Case {
        const char* name;
        const char* said; // in the refusal
        std::function<void(const fs::path& target)> plant;
        bool targetExists; // a dangling link's target must not be created
    };
    const std::vector<Case> cases = {
        {"a symbolic link to a file", "is a symbolic link, which the game does not follow",
         [&](const fs::path& target) { fs::create_symlink(target, LockFile()); }, true},
        {"a dangling symbolic link", "is a symbolic link, which the game does not follow",
         [&](const fs::path& target) { fs::create_symlink(target, LockFile()); }, false},
        {"a hard link to a file", "is a hard link to another file",
         [&](const fs::path& target) { fs::create_hard_link(target, LockFile()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data());
        fs::remove_all(Elsewhere());
        fs::create_directories(Data());
        const fs::path target = Elsewhere() / "notes.txt";
        if (c.targetExists) {
            Write(target, kPrecious);
        } else {
            fs::create_directories(Elsewhere());
        }
        c.plant(target);

        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--headless", "--frames", "5", "--data-dir", Data().string()},
              std::vector<std::string>{"autoplay", "--boards", "2", "--data-dir", Data().string()}}) {
            const Finished run = Run(arguments);
            EXPECT_EQ(DescribeStatus(run.status), "exit status 1") << arguments.front() << "\n" << run.output;
            EXPECT_NE(run.output.find("cannot use " + LockFile().string() + ": it " + c.said), std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find("(remove it)"), std::string::npos) << run.output;
            if (c.targetExists) {
                EXPECT_EQ(ReadWhole(target), kPrecious);
            } else {
                EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was created outside the folder";
            }
            // Refused before anything else: no store was started beside it.
            EXPECT_FALSE(fs::exists(Data() / "preferences.sqlite3"));
        }
    }
}

// The window game on an X display, driven with the mouse as a player drives it: the places below
// are those of the default 540 x 960 window.
class PlantedInAWindow : public PlantedLinks {
protected:
    void SetUp() override {
        PlantedLinks::SetUp();
        _xdotool = FindProgram("xdotool");
        if (_xdotool) {
            _display = XvfbDisplay::Start();
        }
        if (!_display) {
            GTEST_SKIP() << "Xvfb, Openbox and xdotool are needed (Debian packages xvfb, openbox and xdotool)";
        }
        // A record already there: the first start's slideshow does not cover the menu.
        MakeProgress();
    }

    // The game in a window, with PATH as given: "." and "bin" first, where the working folder's
    // planted programs are, then the test's own helpers' folder.
    [[nodiscard]] std::unique_ptr<ChildProcess> StartGame() const {
        ChildProcess::Options options = Command({"--data-dir", Data().string()});
        options.environment["DISPLAY"] = _display->Name();
        options.environment["SDL_VIDEODRIVER"] = "x11";
        options.environment["PATH"] = ".:bin:" + Helpers().string() + ":/usr/bin:/bin";
        auto game = std::make_unique<ChildProcess>(options);
        EXPECT_TRUE(game->WaitForOutput(ReadyLine(), Seconds(60))) << game->Output();
        return game;
    }

    [[nodiscard]] fs::path Helpers() const { return _folder / "helpers"; }

    // A program called `name` in the working folder and in its bin/ that only leaves a mark, and the
    // real stand-in in the helpers' folder running `script`.
    void PlantProgram(const std::string& name, const std::string& script) const {
        for (const fs::path& folder : {WorkingFolder(), WorkingFolder() / "bin"}) {
            Write(folder / name, "#!/bin/sh\ntouch '" + (folder / (name + ".ran")).string() + "'\n");
            fs::permissions(folder / name, fs::perms::owner_all);
        }
        Write(Helpers() / name, "#!/bin/sh\n" + script);
        fs::permissions(Helpers() / name, fs::perms::owner_all);
    }

    void ExpectPlantedProgramsNeverRan(const std::string& name) const {
        for (const fs::path& folder : {WorkingFolder(), WorkingFolder() / "bin"}) {
            EXPECT_FALSE(fs::exists(folder / (name + ".ran"))) << (folder / name) << " was run";
        }
    }

    void Click(int x, int y) const {
        ChildProcess::Options options;
        options.arguments = {*_xdotool,   "search",   "--sync", "--onlyvisible",   "--name",          "^Zelvoria$",
                             "mousemove", "--window", "%1",     std::to_string(x), std::to_string(y), "click",
                             "1"};
        options.environment["DISPLAY"] = _display->Name();
        ChildProcess tool(options);
        EXPECT_EQ(DescribeStatus(tool.WaitForExit(Seconds(30))), "exit status 0") << tool.Output();
    }

    // Clicks at (x, y) until `done` (a screen may still be coming in at the first click).
    [[nodiscard]] bool ClickUntil(int x, int y, const std::function<bool()>& done) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            Click(x, y);
            for (int look = 0; look < 10; ++look) {
                if (done()) {
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return done();
    }

    static void Quit(ChildProcess& game) {
        game.Signal(SIGTERM);
        EXPECT_EQ(DescribeStatus(game.WaitForExit(Seconds(30))), "exit status 0") << game.Output();
    }

    std::optional<std::string> _xdotool;
    std::unique_ptr<XvfbDisplay> _display;
};

TEST_F(PlantedInAWindow, TheSharePictureReplacesALinkInItsPlaceAndTheHelperItStartsHoldsNoLock) {
    const fs::path target = Elsewhere() / "holiday.png";
    Write(target, kPrecious);
    const fs::path picture = Data() / "cache" / "zelvoria_ss.png";
    fs::create_directories(picture.parent_path());
    fs::create_symlink(target, picture);
    // "Save picture" asks xdg-user-dir for the Pictures folder; the stand-in lists the files it
    // was handed open, as a browser or mail program the game starts would hold them.
    const fs::path pictures = _folder / "pictures";
    const fs::path handedOpen = _folder / "xdg-user-dir-files.txt";
    PlantProgram("xdg-user-dir",
                 "ls -l /proc/$$/fd > '" + handedOpen.string() + "'\necho '" + pictures.string() + "'\n");

    const std::unique_ptr<ChildProcess> game = StartGame();
    ASSERT_TRUE(ClickUntil(270, 458,
                           [&] { return game->WaitForOutput("puzzleOddObjectIndex", std::chrono::milliseconds(50)); }))
        << "Play\n"
        << game->Output();
    const auto written = [&] { return !fs::is_symlink(picture) || ReadWhole(target) != kPrecious; };
    ASSERT_TRUE(ClickUntil(270, 844, written)) << "Share\n" << game->Output();
    EXPECT_EQ(ReadWhole(target), kPrecious) << "written through the link";
    EXPECT_FALSE(fs::is_symlink(picture));
    EXPECT_EQ(ReadWhole(picture).substr(1, 3), "PNG");

    ASSERT_TRUE(ClickUntil(270, 627, [&] { return fs::exists(handedOpen) && fs::exists(pictures); }))
        << "Save picture\n"
        << game->Output();
    const std::string files = ReadWhole(handedOpen);
    EXPECT_EQ(files.find(DataFolderLockName()), std::string::npos) << "the helper holds the lock:\n" << files;
    ExpectPlantedProgramsNeverRan("xdg-user-dir");
    Quit(*game);
}

TEST_F(PlantedInAWindow, TheBrowserIsNeverLookedForInTheWorkingFolder) {
    const fs::path opened = _folder / "opened.txt";
    PlantProgram("xdg-open", "echo \"$1\" > '" + opened.string() + "'\n");
    const std::unique_ptr<ChildProcess> game = StartGame();
    // The main menu's studio button asks first; "Open" hands the page to xdg-open.
    Click(270, 868);
    ASSERT_TRUE(ClickUntil(380, 612, [&] { return fs::exists(opened); })) << game->Output();
    EXPECT_NE(ReadWhole(opened).find("zelvoria"), std::string::npos) << ReadWhole(opened);
    ExpectPlantedProgramsNeverRan("xdg-open");
    Quit(*game);
}

} // namespace
