/*
 * Runs another program to its end and finds programs in the folders of PATH. RunProgram builds the
 * argument array, spawns the child, reads its output if asked, and only then collects its exit
 * status; an early failure returns a result with started still false. Descriptor closes the pipe
 * ends on each way out.
 */
#include "platform/share/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

// Closes what it holds when it goes.
class Descriptor {
public:
    // A negative number means nothing is held, which is the case for both pipe ends when no output
    // is captured.
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void Close() {
        if (_fd >= 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    [[nodiscard]] int Get() const { return _fd; }

private:
    int _fd;
};

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only other errors give up.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, bool captureOutput) {
    ProgramRun run;
    if (arguments.empty()) {
        return run;
    }
    // The argument array needs writable pointers, and they point into these strings, so the copies
    // must stay unchanged until the spawn is done.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the new program; the duplicate made on its
    // standard output does not inherit that flag.
    if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return run;
    }
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    }
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return run;
    }
    run.started = true;
    // The read below ends only when no write end is left open, so this process must drop its own
    // first.
    writeEnd.Close();
    if (captureOutput) {
        char buffer[4096];
        for (;;) {
            const ssize_t count = ::read(readEnd.Get(), buffer, sizeof buffer);
            if (count > 0) {
                run.output.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
    }
    // Waiting comes after the reading: a child blocked on a full pipe would never exit.
    run.exitStatus = WaitFor(pid);
    return run;
}

std::optional<std::filesystem::path> FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || program.empty() || program.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view folders(path);
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') {
            // An empty entry means the working folder, and a relative one (".", "bin") a folder
            // under it: wherever the game was started from, never trusted for a program.
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        std::error_code error;
        // Folders can pass the execute check too, so the regular file test comes first; its error
        // argument turns a missing entry into a plain no.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace platform
