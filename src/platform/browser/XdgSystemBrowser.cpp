/*
 * Opens a web address by starting an external program and reports through a callback whether a
 * browser took it. OpenUrl normalises the address, finds the program and spawns it on the calling
 * thread, then a detached thread polls the child through Reap until the outcome is known. Refusals
 * and failed starts are reported before OpenUrl returns false; after a successful start the report
 * runs on the detached thread, so the callback must be fit to run there.
 */
#include "platform/browser/XdgSystemBrowser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/share/ChildProcess.h"

extern char** environ;

namespace platform {

namespace {

// The exit status once the program has ended by itself; -1 when a signal ended it.
std::optional<int> Reap(pid_t pid, bool wait) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Only a WNOHANG call gets 0, meaning the child is still running; the empty result tells
        // the caller to ask again.
        if (done == 0) {
            return std::nullopt;
        }
        // An interrupted wait is retried. Other errors give -1, which ends the polling and counts
        // as a failed open.
        if (errno != EINTR) {
            return -1;
        }
    }
}

void Tell(const OpenUrlReport& report, BrowserOutcome outcome, const std::string& address) {
    if (report) {
        report(outcome, address);
    }
}

} // namespace

bool XdgSystemBrowser::OpenUrl(const std::string& url, OpenUrlReport report) {
    const std::string address = NormaliseWebAddress(url);
    if (address.empty()) {
        engine::Log::Warning("Refused to open a page that is not an http or https address: " + url);
        Tell(report, BrowserOutcome::Refused, url);
        return false;
    }
    const std::optional<std::filesystem::path> program = FindOnPath(_options.program);
    std::string path = program ? program->string() : std::string();
    std::vector<char*> argv{path.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (!program || ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("Could not start " + _options.program + " to open " + address);
        Tell(report, BrowserOutcome::NoBrowser, address);
        return false;
    }
    // Waited for off the main thread: the verdict comes when the opener ends, or when it has run
    // long enough to be the browser itself; it is reaped either way.
    std::thread([pid, address, report = std::move(report), name = _options.program,
                 verdictAfter = _options.verdictAfter] {
        // The thread works on captured copies because it can outlive this object.
        const auto deadline = std::chrono::steady_clock::now() + verdictAfter;
        std::optional<int> status = Reap(pid, false);
        while (!status && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            status = Reap(pid, false);
        }
        // With a limit of 8000 ms, an opener that exits with 3 after one second gives NoBrowser,
        // while exit status 0 or one still running at the limit gives Opened.
        if (status && *status != 0) {
            engine::Log::Warning(name + " could not open " + address + " (exit status " + std::to_string(*status) +
                                 ")");
            Tell(report, BrowserOutcome::NoBrowser, address);
            return;
        }
        Tell(report, BrowserOutcome::Opened, address);
        // Reported first, since this blocking wait may last as long as the browser; without it the
        // ended child would stay a zombie.
        if (!status) {
            static_cast<void>(Reap(pid, true));
        }
    }).detach();
    return true;
}

} // namespace platform
