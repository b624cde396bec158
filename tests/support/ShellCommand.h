#pragma once
// A command line a test built itself from paths it made, run through the shell the way a user
// would type it: its exit status and what it wrote on standard output (add " 2>&1" to the
// command for standard error too).

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zelvoria::testing {

struct ShellRun {
    int status = -1; // the exit status; -1 when it could not start or was stopped by a signal
    std::string out;
};

inline ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.out += buffer.data();
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace zelvoria::testing
