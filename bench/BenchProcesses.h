// What the benchmarks that time the built game as a process of its own share: an Xvfb to open its
// window on, and a way to start it with a few settings of the environment added.

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// An Xvfb of our own for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        _server = fork();
        if (_server == 0) {
            close(pipeFds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeFds[0]);
        if (number.empty()) {
            waitpid(_server, nullptr, 0);
            throw std::runtime_error("Xvfb did not start (install the Debian package xvfb)");
        }
        _name = ":" + number;
    }
    ~VirtualDisplay() {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    std::string _name;
    pid_t _server = -1;
};

// The game the process benchmarks start: ZELVORIA_BENCH_GAME when set (another build's, to lay two
// builds side by side), else the one built here.
inline std::string GameBinary() {
    const char* other = std::getenv("ZELVORIA_BENCH_GAME");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(ZELVORIA_BINARY_DIR) + "/zelvoria";
}

// Starts `argv` (a path, or a name looked up on PATH) with `env` added, its standard output thrown
// away and its standard error written to `errorFd` (-1: thrown away too).
inline pid_t StartWith(const std::vector<std::string>& argv, const std::vector<std::string>& env, int errorFd = -1) {
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // The drawing benchmarks point SDL at its offscreen driver; the program started here opens a
        // real window on the X server `env` names.
        unsetenv("SDL_VIDEODRIVER");
        for (const std::string& assignment : env) {
            putenv(const_cast<char*>(assignment.c_str()));
        }
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(errorFd >= 0 ? errorFd : devNull, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

} // namespace bench
