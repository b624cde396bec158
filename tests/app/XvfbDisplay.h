#pragma once
// An X server of the test's own (Xvfb, 1280×1024) for running the window game as a desktop user
// would; none on a machine without Xvfb, where such a test is skipped.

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
    // None when Xvfb is not installed or does not start.
    [[nodiscard]] static std::unique_ptr<XvfbDisplay> Start() {
        const std::optional<std::string> xvfb = FindProgram("Xvfb");
        if (!xvfb) {
            return nullptr;
        }
        ChildProcess::Options options;
        options.arguments = {*xvfb, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        auto display = std::unique_ptr<XvfbDisplay>(new XvfbDisplay(options));
        if (!display->_server.WaitForOutput([](const std::string& output) { return DisplayNumber(output).has_value(); },
                                            std::chrono::seconds(30))) {
            return nullptr;
        }
        display->_name = ":" + std::to_string(*DisplayNumber(display->_server.Output()));
        return display;
    }
    ~XvfbDisplay() { _server.Signal(SIGTERM); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    explicit XvfbDisplay(const ChildProcess::Options& options) : _server(options) {}
    ChildProcess _server;
    std::string _name;
};

} // namespace zelvoria::testing
