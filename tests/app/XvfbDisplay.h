#pragma once
// An X server of the test's own (Xvfb, 1280×1024) with a window manager on it, for running the
// window game as a desktop user would; none on a machine without Xvfb or the window manager, where
// such a test is skipped.
//
// The window manager is not there for show: on X a window goes fullscreen, gets placed and gets
// focus by asking it (_NET_WM_STATE and friends). On a bare X server nobody answers, the window
// stays as it was, and a test of those would test nothing a player ever sees.

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace zelvoria::testing {

// Xvfb ships with the Makefile's packages; a machine without it cannot show a window at all.
inline std::optional<std::string> FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path program = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(program)) {
            return program.string();
        }
    }
    return std::nullopt;
}

// The display number Xvfb writes to its standard output once it takes connections.
inline std::optional<int> DisplayNumber(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            break;
        }
        const std::string line = output.substr(start, end - start);
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return std::isdigit(c) != 0; })) {
            return std::stoi(line);
        }
        start = end + 1;
    }
    return std::nullopt;
}

class XvfbDisplay {
public:
    // None when Xvfb or Openbox is not installed or does not start.
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH; `dpi`, when given, the density it reports.
    [[nodiscard]] static std::unique_ptr<XvfbDisplay> Start(const std::string& screen = "1280x1024x24",
                                                            std::optional<int> dpi = std::nullopt) {
        const std::optional<std::string> xvfb = FindProgram("Xvfb");
        const std::optional<std::string> openbox = FindProgram("openbox");
        if (!xvfb || !openbox) {
            return nullptr;
        }
        ChildProcess::Options options;
        options.arguments = {*xvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"};
        if (dpi) {
            options.arguments.insert(options.arguments.end(), {"-dpi", std::to_string(*dpi)});
        }
        auto display = std::unique_ptr<XvfbDisplay>(new XvfbDisplay(options));
        if (!display->_server.WaitForOutput([](const std::string& output) { return DisplayNumber(output).has_value(); },
                                            std::chrono::seconds(30))) {
            return nullptr;
        }
        display->_name = ":" + std::to_string(*DisplayNumber(display->_server.Output()));

        // Openbox runs its start-up command once it manages the screen; a window opened before
        // that would be mapped unmanaged and never get the frame and placement a desktop gives.
        const std::string ready = "window manager ready";
        ChildProcess::Options manager;
        manager.arguments = {*openbox, "--sm-disable", "--startup", "echo " + ready};
        manager.environment["DISPLAY"] = display->_name;
        display->_windowManager.emplace(manager);
        if (!display->_windowManager->WaitForOutput(ready, std::chrono::seconds(30))) {
            return nullptr;
        }
        return display;
    }
    ~XvfbDisplay() {
        if (_windowManager) {
            _windowManager->Signal(SIGTERM);
            static_cast<void>(_windowManager->WaitForExit(std::chrono::seconds(5)));
        }
        _server.Signal(SIGTERM);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    explicit XvfbDisplay(const ChildProcess::Options& options) : _server(options) {}
    ChildProcess _server;
    std::string _name;
    std::optional<ChildProcess> _windowManager;
};

} // namespace zelvoria::testing
