// The window game on an X display, driven as a desktop player drives it: F11 and Alt+Enter switch
// it to fullscreen and back, and the window comes back at the size it was left at.

#include <signal.h>

#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::FindProgram;
using zelvoria::testing::XvfbDisplay;

struct Size {
    int width = 0;
    int height = 0;
    // WaitForSize polls with != and the tests compare with EXPECT_EQ; C++20 derives != from this
    // defaulted operator.
    bool operator==(const Size&) const = default;
};

// GoogleTest prints a value through operator<< when it finds one, so a failed comparison reads as
// 600x700 rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& size) { return out << size.width << "x" << size.height; }

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return out << "(" << position.x << ", " << position.y << ")";
}

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found once in "aaa". The part must not be empty, or the search would resume where it stood and
// never end.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The game and each xdotool call are separate child processes that meet on one Xvfb display
// through DISPLAY. Input goes in as xdotool commands; results are read back from the game's log
// and from the window geometry X reports. Both lag behind the input, so the checks poll up to a
// bound instead of reading once.
class FullscreenRun : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    void SetUp() override {
        ZelvoriaProcessTest::SetUp();
        _xdotool = FindProgram("xdotool");
        if (_xdotool) {
            _display = XvfbDisplay::Start();
        }
        // Without xdotool the display is never started, so this one check covers both. A skip in
        // SetUp keeps the test body from running, which is why the helpers use _xdotool and
        // _display unchecked.
        if (!_display) {
            GTEST_SKIP() << "Xvfb, Openbox and xdotool are needed (Debian packages xvfb, openbox and xdotool)";
        }
    }

    [[nodiscard]] ChildProcess::Options Game(const std::vector<std::string>& arguments) const {
        ChildProcess::Options options = Command(arguments);
        options.environment["DISPLAY"] = _display->Name();
        // Holds SDL to its X11 backend, so the window opens on the display xdotool talks to.
        options.environment["SDL_VIDEODRIVER"] = "x11";
        return options;
    }

    // xdotool's output; empty when it fails.
    [[nodiscard]] std::string Xdotool(const std::vector<std::string>& arguments) const {
        ChildProcess::Options options;
        options.arguments.push_back(*_xdotool);
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment["DISPLAY"] = _display->Name();
        ChildProcess tool(options);
        const auto status = tool.WaitForExit(std::chrono::seconds(30));
        return DescribeStatus(status) == "exit status 0" ? tool.Output() : std::string();
    }

    // With --sync the search waits for a visible window to match, so this can be called while the
    // window is still opening. The pattern is anchored to match the whole title. If several ids
    // are printed the first is taken; if none, the result is empty.
    [[nodiscard]] std::string GameWindow() const {
        std::istringstream found(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Zelvoria$"}));
        std::string id;
        found >> id;
        return id;
    }

    // What xdotool reports of the window: its place on the screen and its size.
    [[nodiscard]] std::pair<Position, Size> GeometryOf(const std::string& window) const {
        std::istringstream lines(Xdotool({"getwindowgeometry", "--shell", window}));
        // These starting values mark a failed read: with no output from xdotool the result stays
        // (-1, -1) and 0x0.
        Position position{-1, -1};
        Size size;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t equals = line.find('=');
            // Lines have the form NAME=value, so "X=150" splits at 1 into "X" and 150. A line with
            // nothing behind the sign is passed over because std::stoi throws on empty text. The
            // conversion also runs for names not used below, so their values must be numbers too.
            if (equals == std::string::npos || equals + 1 == line.size()) {
                continue;
            }
            const std::string name = line.substr(0, equals);
            const int value = std::stoi(line.substr(equals + 1));
            if (name == "X") {
                position.x = value;
            } else if (name == "Y") {
                position.y = value;
            } else if (name == "WIDTH") {
                size.width = value;
            } else if (name == "HEIGHT") {
                size.height = value;
            }
        }
        return {position, size};
    }

    // The window's size once it has settled at `expected`, or whatever it has after a generous bound
    // (a loaded machine under a sanitizer can take seconds to answer a resize).
    [[nodiscard]] Size WaitForSize(const std::string& window, Size expected) const {
        Size size;
        const auto giveUp = std::chrono::steady_clock::now() + kSettleBound;
        // The size is read before the clock is checked, so there is at least one read, and after
        // the bound the caller gets the last real size to show in its failure message.
        while ((size = GeometryOf(window).second) != expected && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return size;
    }

    // The same for the window's place on the screen.
    [[nodiscard]] Position WaitForPosition(const std::string& window, Position expected) const {
        Position position;
        const auto giveUp = std::chrono::steady_clock::now() + kSettleBound;
        while ((position = GeometryOf(window).first) != expected && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return position;
    }

    // Where the window settles after a move away from `before`: the window manager adds its frame,
    // so the place is read once it has left `before` and two reads agree.
    [[nodiscard]] Position WaitForMoveFrom(const std::string& window, Position before) const {
        // With before at (370, 32), reads of (370, 32), (151, 80), (151, 80) return on the third:
        // the first has not moved, the second has nothing equal to confirm it. A failed read also
        // gives (-1, -1) and can match this starting value, so callers must check for it. When the
        // bound passes, the last read is returned, settled or not.
        Position last{-1, -1};
        const auto giveUp = std::chrono::steady_clock::now() + kSettleBound;
        while (std::chrono::steady_clock::now() < giveUp) {
            const Position now = GeometryOf(window).first;
            if (now != before && now == last) {
                return now;
            }
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return last;
    }

    // A limit, not a delay: a wait ends at the first read that satisfies it.
    static constexpr std::chrono::seconds kSettleBound{30};

    void PressOn(const std::string& window, const std::string& keys) const {
        // The key command names no window, so the keys go to whichever has the focus; --sync waits
        // until that is this one. Both results are dropped because callers check the effect
        // instead.
        static_cast<void>(Xdotool({"windowfocus", "--sync", window}));
        static_cast<void>(Xdotool({"key", keys}));
    }

    static void Quit(ChildProcess& game) {
        // Waiting for the exit matters as much as the signal: a copy still running holds the data
        // folder, and the next one would exit with status 4.
        game.Signal(SIGTERM);
        EXPECT_EQ(DescribeStatus(game.WaitForExit(std::chrono::seconds(10))), "exit status 0") << game.Output();
    }

    std::optional<std::string> _xdotool;
    std::unique_ptr<XvfbDisplay> _display;
};

TEST_F(FullscreenRun, F11AndAltEnterSwitchFullscreenAndTheWindowSizeIsKeptForTheNextRun) {
    // Different from the 540x960 the game first opens with, so a later run cannot pass by falling
    // back to that size.
    const Size resized{600, 700};
    // Declared outside the blocks because the second and third runs are compared with it.
    Position placed;
    {
        ChildProcess game(Game({"--data-dir", Data().string()}));
        ASSERT_TRUE(game.WaitForOutput(ReadyLine(), std::chrono::seconds(60))) << game.Output();
        const std::string window = GameWindow();
        ASSERT_FALSE(window.empty()) << game.Output();
        // The parentheses around Size{540, 960} keep the macro from splitting its argument at the
        // comma.
        EXPECT_EQ(WaitForSize(window, {540, 960}), (Size{540, 960}));
        static_cast<void>(Xdotool({"windowsize", "--sync", window, "600", "700"}));
        ASSERT_EQ(WaitForSize(window, resized), resized);
        // Somewhere the window manager would not put a new window by itself.
        const Position opened = GeometryOf(window).first;
        static_cast<void>(Xdotool({"windowmove", "--sync", window, "150", "60"}));
        // The frame shifts the window from the 150, 60 asked for, so the measured place becomes
        // the reference.
        placed = WaitForMoveFrom(window, opened);
        ASSERT_NE(placed, (Position{-1, -1}));

        PressOn(window, "F11");
        EXPECT_TRUE(game.WaitForOutput("I|Fullscreen\n", std::chrono::seconds(10))) << game.Output();
        EXPECT_EQ(WaitForSize(window, {1280, 1024}), (Size{1280, 1024})) << "it covers the screen";
        PressOn(window, "F11");
        EXPECT_TRUE(game.WaitForOutput("I|Windowed\n", std::chrono::seconds(10))) << game.Output();
        PressOn(window, "alt+Return");
        // The output still holds the line from the first switch, so waiting for the text alone
        // would succeed at once; the second occurrence proves this key press worked.
        EXPECT_TRUE(game.WaitForOutput([](const std::string& output) { return Count(output, "I|Fullscreen\n") == 2; },
                                       std::chrono::seconds(10)))
            << game.Output();
        PressOn(window, "alt+Return");
        EXPECT_TRUE(game.WaitForOutput([](const std::string& output) { return Count(output, "I|Windowed\n") == 2; },
                                       std::chrono::seconds(10)))
            << game.Output();
        EXPECT_EQ(WaitForSize(window, resized), resized) << "back from fullscreen, the window has its own size again";
        EXPECT_EQ(WaitForPosition(window, placed), placed) << "and its own place";
        Quit(game);
    }
    {
        ChildProcess game(Game({"--data-dir", Data().string()}));
        ASSERT_TRUE(game.WaitForOutput(ReadyLine(), std::chrono::seconds(60))) << game.Output();
        const std::string window = GameWindow();
        ASSERT_FALSE(window.empty()) << game.Output();
        EXPECT_EQ(WaitForSize(window, resized), resized) << "the next run opens at the size it was left at";
        EXPECT_EQ(WaitForPosition(window, placed), placed) << "and where it was left, not a frame's width beside it";
        // Leaves this run in fullscreen on purpose: the stored entry and the third run depend on
        // it.
        PressOn(window, "F11");
        EXPECT_TRUE(game.WaitForOutput("I|Fullscreen\n", std::chrono::seconds(10))) << game.Output();
        Quit(game);
    }
    const platform::SqlitePreferencesStore store(Data() / "preferences.sqlite3",
                                                 platform::SqlitePreferencesStore::Access::ReadOnly);
    const std::optional<std::string> entry = store.GetString("windowPlacement");
    ASSERT_TRUE(entry.has_value());
    // The leading space makes 600 the whole width, not the tail of a number such as 1600.
    EXPECT_NE(entry->find(" 600 700 fullscreen"), std::string::npos)
        << *entry << ": the window's own size, and that it was fullscreen";
    {
        ChildProcess game(Game({"--data-dir", Data().string()}));
        ASSERT_TRUE(game.WaitForOutput(ReadyLine(), std::chrono::seconds(60))) << game.Output();
        const std::string window = GameWindow();
        ASSERT_FALSE(window.empty()) << game.Output();
        PressOn(window, "F11");
        EXPECT_TRUE(game.WaitForOutput("I|Windowed\n", std::chrono::seconds(10)))
            << game.Output() << "\nleft fullscreen, it starts fullscreen, so F11 leaves it";
        EXPECT_EQ(WaitForSize(window, resized), resized) << "with the window's own size";
        EXPECT_EQ(WaitForPosition(window, placed), placed) << "at the window's own place";
        Quit(game);
    }
}

TEST_F(FullscreenRun, AStoredPositionOffEveryDisplayIsNotUsed) {
    std::filesystem::create_directories(Data());
    {
        platform::SqlitePreferencesStore store(Data() / "preferences.sqlite3");
        // The place lies far outside the 1280x1024 screen, while 500x600 differs from the default
        // size, so the checks can tell a refused position from a refused entry.
        store.SetString("windowPlacement", "5000 4000 500 600 windowed");
    }
    ChildProcess game(Game({"--data-dir", Data().string()}));
    ASSERT_TRUE(game.WaitForOutput(ReadyLine(), std::chrono::seconds(60))) << game.Output();
    const std::string window = GameWindow();
    ASSERT_FALSE(window.empty()) << game.Output();
    EXPECT_EQ(WaitForSize(window, {500, 600}), (Size{500, 600})) << "the size is still the stored one";
    const Position at = GeometryOf(window).first;
    // The lower bounds also catch a failed read, which would give (-1, -1).
    EXPECT_TRUE(at.x >= 0 && at.x < 1280 && at.y >= 0 && at.y < 1024) << "at " << at;
    Quit(game);
}

} // namespace
