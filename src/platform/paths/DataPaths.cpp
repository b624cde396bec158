/*
 * Works out where the data and cache folders are, and creates them on request. Resolve only
 * computes paths, from the override or from the lookup it is given; the disk is not changed until
 * one of the Create methods is called. FromEnvironment is Resolve with getenv as the lookup, so a
 * caller can put other values in place of the real environment.
 */
#include "platform/paths/DataPaths.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolderName = "zelvoria";

// An XDG variable counts only when set to an absolute path.
std::optional<fs::path> AbsoluteVariable(const DataPaths::EnvironmentLookup& lookup, const char* name) {
    const std::optional<std::string> value = lookup(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    fs::path path(*value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

fs::path HomeFolder(const DataPaths::EnvironmentLookup& lookup) {
    if (std::optional<fs::path> home = AbsoluteVariable(lookup, "HOME")) {
        return *home;
    }
    // No usable HOME (a service, a stripped environment): the account database still knows it.
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to suggest, hence the fallback size. The strings of
    // `entry` point into this buffer, so the folder is copied into a path before the buffer goes.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still find no entry, leaving `found` null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    throw std::runtime_error("cannot find the home folder for the player data: set HOME or pass --data-dir DIR");
}

} // namespace

DataPaths DataPaths::Resolve(const std::optional<fs::path>& dataFolderOverride, const EnvironmentLookup& lookup) {
    if (dataFolderOverride && !dataFolderOverride->empty()) {
        fs::path data = fs::absolute(*dataFolderOverride).lexically_normal();
        // A trailing slash leaves an empty last component, which is cut off. The root folder also
        // has no filename but has no relative part either, so it stays as it is.
        if (!data.has_filename() && data.has_relative_path()) {
            data = data.parent_path(); // "DIR/" names DIR
        }
        fs::path cache = data / "cache";
        return DataPaths(std::move(data), std::move(cache));
    }
    std::optional<fs::path> home;
    // Looked up at most once, and only when a default needs it: with both XDG variables usable, a
    // missing home folder is no error.
    auto homeFolder = [&]() -> const fs::path& {
        if (!home) {
            home = HomeFolder(lookup);
        }
        return *home;
    };
    const std::optional<fs::path> dataHome = AbsoluteVariable(lookup, "XDG_DATA_HOME");
    const std::optional<fs::path> cacheHome = AbsoluteVariable(lookup, "XDG_CACHE_HOME");
    fs::path data = (dataHome ? *dataHome : homeFolder() / ".local" / "share") / kAppFolderName;
    fs::path cache = (cacheHome ? *cacheHome : homeFolder() / ".cache") / kAppFolderName;
    return DataPaths(std::move(data), std::move(cache));
}

DataPaths DataPaths::FromEnvironment(const std::optional<fs::path>& dataFolderOverride) {
    return Resolve(dataFolderOverride, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A std::string must not be built from a null pointer, so an unset variable is sorted out
        // first.
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

fs::path DataPaths::CreateDataFolder() const {
    CreatePrivateFolder(_dataFolder);
    return _dataFolder;
}

fs::path DataPaths::CreateCacheFolder() const {
    CreatePrivateFolder(_cacheFolder);
    return _cacheFolder;
}

// Walks from the root down and tries mkdir at each level rather than testing first, so a folder
// that another process makes in the meantime is simply accepted.
void DataPaths::CreatePrivateFolder(const fs::path& folder) {
    // Normalising first keeps "." and ".." out of the parts, so no mkdir is tried on them.
    const fs::path absolute = fs::absolute(folder).lexically_normal();
    fs::path partial;
    for (const fs::path& part : absolute) {
        partial /= part;
        if (part.empty() || part == partial.root_path()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // mkdir honours the umask; the mode must be exactly 0700 whatever the umask says.
            if (::chmod(partial.c_str(), 0700) != 0) {
                throw fs::filesystem_error("cannot set the mode of folder", partial,
                                           std::error_code(errno, std::generic_category()));
            }
            continue;
        }
        // Saved at once, because the stat below may overwrite errno.
        const int error = errno;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder counts as a folder.
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        // Something that exists but did not pass as a folder is reported as "not a directory"
        // instead of "exists", which would mislead.
        throw fs::filesystem_error("cannot create folder", partial,
                                   std::error_code(error == EEXIST ? ENOTDIR : error, std::generic_category()));
    }
}

} // namespace platform
