#include "platform/browser/XdgSystemBrowser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

extern char** environ;

namespace platform {

bool XdgSystemBrowser::OpenUrl(const std::string& url) {
    const std::string address = NormaliseWebAddress(url);
    if (address.empty()) {
        engine::Log::Warning("Refused to open a page that is not an http or https address: " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("Could not start xdg-open to open " + address);
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser: reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace platform
