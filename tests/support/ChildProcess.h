#pragma once
// A program a test starts and watches as a user's shell would: its standard output and error
// gathered as it writes them, signals sent to it, its exit awaited with a deadline. A child still
// running when this goes is killed, so a failed test leaves nothing behind.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace zelvoria::testing {

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments;                            // the program first
        std::map<std::string, std::optional<std::string>> environment; // set, or unset with nullopt
        std::string workingFolder;                                     // empty: the test's own
    };

    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what the child writes until `text` shows up in it; false after `timeout` or at its end.
    [[nodiscard]] bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
    // The same for any test of the output so far.
    [[nodiscard]] bool WaitForOutput(const std::function<bool(const std::string&)>& ready,
                                     std::chrono::milliseconds timeout);
    void Signal(int signal) const;
    // The child's status as waitpid gives it, once it has ended within `timeout`.
    [[nodiscard]] std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Standard output and error, merged, as far as read.
    [[nodiscard]] const std::string& Output() const { return _output; }
    [[nodiscard]] pid_t Pid() const { return _pid; }

private:
    // Reads what is there, waiting at most `wait`; false once the child closed its end.
    bool ReadSome(std::chrono::milliseconds wait);

    pid_t _pid = -1;
    int _outputPipe = -1;
    std::string _output;
    std::optional<int> _status;
};

// How a waitpid status reads in a failure message: "exit status 4", "killed by signal 15".
[[nodiscard]] inline std::string DescribeStatus(std::optional<int> status);

namespace child_process_detail {

inline std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (changes.find(name) == changes.end()) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            entries.push_back(name + "=" + *value);
        }
    }
    return entries;
}

inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace child_process_detail

inline ChildProcess::ChildProcess(const Options& options) {
    std::array<int, 2> pipeEnds{};
    if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    if (!options.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = child_process_detail::Environment(options.environment);
    std::vector<char*> argv = child_process_detail::Pointers(arguments);
    std::vector<char*> envp = child_process_detail::Pointers(environment);
    const int error = ::posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + options.arguments.at(0) + ": " + std::strerror(error));
    }
    _outputPipe = pipeEnds[0];
}

inline ChildProcess::~ChildProcess() {
    if (!_status && _pid > 0) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    if (_outputPipe >= 0) {
        ::close(_outputPipe);
    }
}

inline bool ChildProcess::ReadSome(std::chrono::milliseconds wait) {
    if (_outputPipe < 0) {
        return false;
    }
    pollfd watched{_outputPipe, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(wait.count())) <= 0) {
        return true;
    }
    std::array<char, 4096> buffer{};
    const ssize_t length = ::read(_outputPipe, buffer.data(), buffer.size());
    if (length <= 0) {
        ::close(_outputPipe);
        _outputPipe = -1;
        return false;
    }
    _output.append(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

inline bool ChildProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitForOutput([text](const std::string& output) { return output.find(text) != std::string::npos; }, timeout);
}

inline bool ChildProcess::WaitForOutput(const std::function<bool(const std::string&)>& ready,
                                        std::chrono::milliseconds timeout) {
    const std::chrono::steady_clock::time_point giveUpAt = std::chrono::steady_clock::now() + timeout;
    while (!ready(_output)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(left)) {
            return ready(_output);
        }
    }
    return true;
}

inline void ChildProcess::Signal(int signal) const {
    if (!_status && _pid > 0) {
        ::kill(_pid, signal);
    }
}

inline std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const std::chrono::steady_clock::time_point giveUpAt = std::chrono::steady_clock::now() + timeout;
    while (!_status) {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _status = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            break;
        }
        // Keep the pipe drained: a child blocked on a full pipe would never end.
        if (!ReadSome(std::chrono::milliseconds(5))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // What it wrote just before it ended.
    while (_status) {
        const std::size_t before = _output.size();
        if (!ReadSome(std::chrono::milliseconds(0)) || _output.size() == before) {
            break;
        }
    }
    return _status;
}

inline std::string DescribeStatus(std::optional<int> status) {
    if (!status) {
        return "still running";
    }
    if (WIFEXITED(*status)) {
        return "exit status " + std::to_string(WEXITSTATUS(*status));
    }
    if (WIFSIGNALED(*status)) {
        return "killed by signal " + std::to_string(WTERMSIG(*status));
    }
    return "status " + std::to_string(*status);
}

} // namespace zelvoria::testing
