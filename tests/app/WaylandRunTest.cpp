// The game in a Wayland session: a headless sway (wlroots' headless backend, drawn with pixman,
// no input devices) as an unprivileged user, since sway refuses to run as root, and the game as
// the same user with only WAYLAND_DISPLAY to go by. It must choose SDL's Wayland driver, find a
// renderer that works there and draw its main menu.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"
#include "platform/image/Png.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::FindProgram;

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

class WaylandRun : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    void SetUp() override {
        ZelvoriaProcessTest::SetUp();
        _sway = FindProgram("sway");
        if (!_sway) {
            GTEST_SKIP() << "sway is needed for a headless Wayland session (Debian package sway)";
        }
        if (geteuid() == 0) {
            _setpriv = FindProgram("setpriv");
            if (!_setpriv) {
                GTEST_SKIP() << "running as root, and setpriv (util-linux) is missing to run sway as nobody";
            }
        }
        _runtime = fs::temp_directory_path() / ("zelvoria-wayland-" + std::to_string(getpid()));
        fs::create_directories(_runtime / "home");
        fs::create_directories(_runtime / "data");
        fs::permissions(_runtime, fs::perms::owner_all);
        if (_setpriv) {
            for (const fs::path& folder : {_runtime, _runtime / "home", _runtime / "data"}) {
                ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0) << folder;
            }
        }
    }
    void TearDown() override {
        if (_compositor) {
            _compositor->Signal(SIGTERM);
            static_cast<void>(_compositor->WaitForExit(std::chrono::seconds(10)));
        }
        std::error_code ignored;
        fs::remove_all(_runtime, ignored);
    }

    // The program as the unprivileged user, in an environment of only `environment`.
    [[nodiscard]] ChildProcess::Options AsUser(const std::vector<std::string>& program,
                                               const std::vector<std::string>& environment) const {
        ChildProcess::Options options;
        if (_setpriv) {
            options.arguments = {*_setpriv, "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                                 "--clear-groups"};
        }
        options.arguments.insert(options.arguments.end(), {"/usr/bin/env", "-i"});
        options.arguments.insert(options.arguments.end(), environment.begin(), environment.end());
        options.arguments.insert(options.arguments.end(), program.begin(), program.end());
        options.workingFolder = _runtime.string();
        return options;
    }
    [[nodiscard]] std::vector<std::string> Session() const {
        return {"HOME=" + (_runtime / "home").string(), "XDG_RUNTIME_DIR=" + _runtime.string(),
                "PATH=/usr/local/bin:/usr/bin:/bin"};
    }

    std::optional<std::string> _sway;
    std::optional<std::string> _setpriv;
    fs::path _runtime;
    std::optional<ChildProcess> _compositor;
};

TEST_F(WaylandRun, TheGameDrawsInAHeadlessWaylandSessionThroughSdlsWaylandDriver) {
    const fs::path config = _runtime / "sway.config";
    std::ofstream(config) << "output HEADLESS-1 resolution 1280x1024\n";
    std::vector<std::string> compositorEnvironment = Session();
    compositorEnvironment.insert(compositorEnvironment.end(),
                                 {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
    _compositor.emplace(AsUser({*_sway, "-c", config.string()}, compositorEnvironment));
    // The compositor's socket appears when it takes clients (waited for, within a generous bound).
    std::optional<std::string> socket;
    for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !socket && std::chrono::steady_clock::now() < giveUp;) {
        for (const fs::directory_entry& entry : fs::directory_iterator(_runtime)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos && entry.is_socket()) {
                socket = name;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(socket) << "sway did not start:\n" << _compositor->Output();

    const fs::path picture = _runtime / "data" / "frame.png";
    std::vector<std::string> gameEnvironment = Session();
    gameEnvironment.insert(gameEnvironment.end(), {"WAYLAND_DISPLAY=" + *socket, "ALSOFT_DRIVERS=null",
                                                   "XDG_DATA_HOME=" + (_runtime / "data").string()});
    // In the sanitizer build the game keeps the run's sanitizer settings, but not its leak check: on
    // Wayland SDL draws through the system's EGL and Mesa drivers, which keep allocations of their
    // own until exit. The game's own leaks are looked for in every other run of it.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            std::string setting = std::string(name) + "=" + value;
            if (std::string_view(name) == "ASAN_OPTIONS") {
                setting += ":detect_leaks=0";
            }
            gameEnvironment.push_back(setting);
        }
    }
    ChildProcess game(AsUser({Binary(), "--frames", "60", "--data-dir", (_runtime / "data" / "record").string(),
                              "--screenshot", picture.string()},
                             gameEnvironment));
    const auto status = game.WaitForExit(std::chrono::seconds(120));
    ASSERT_EQ(DescribeStatus(status), "exit status 0") << game.Output();
    EXPECT_NE(game.Output().find("Video: SDL's wayland driver"), std::string::npos) << game.Output();

    const engine::Sprite frame = platform::LoadPng(picture);
    ASSERT_GE(frame.width, 400);
    ASSERT_GE(frame.height, 600);
    // The main menu, not an empty frame: its background and its buttons' colours are both there.
    std::size_t differing = 0;
    for (std::size_t at = 0; at + 4 <= frame.rgba.size(); at += 4) {
        differing += frame.rgba[at] != frame.rgba[0] || frame.rgba[at + 1] != frame.rgba[1] ||
                             frame.rgba[at + 2] != frame.rgba[2]
                         ? 1
                         : 0;
    }
    EXPECT_GT(differing, frame.rgba.size() / 4 / 10) << "a tenth of the frame or more is not the background";
}

} // namespace
