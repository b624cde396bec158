/*
 * Looks for device nodes by file name alone and never opens them, so a node counts even when this
 * process may not use it.
 */
#include "platform/sdl/GraphicsDevice.h"

#include <string>
#include <system_error>

namespace platform {

namespace {

bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

bool HasEntryStartingWith(const std::filesystem::path& folder, const char* prefix) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A folder that is missing or cannot be opened counts as having no match, so the search goes
    // on to the next place.
    if (error) {
        return false;
    }
    for (const auto& entry : entries) {
        if (StartsWith(entry.path().filename().string(), prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool HasGraphicsDevice(const std::filesystem::path& devices) {
    const std::filesystem::path dri = devices / "dri";
    return HasEntryStartingWith(dri, "card") || HasEntryStartingWith(dri, "renderD") ||
           HasEntryStartingWith(devices, "nvidia");
}

} // namespace platform
