/*
 * Finds the folders the game reads its data and its code modules from. Both searches build an
 * ordered list of candidates from the executable's folder and a folder fixed at build time. The
 * data search also heeds environment variables, tests the candidates on disk and returns the first
 * that fits or throws. The module search returns its whole list untested, leaving the caller to
 * try each folder in turn.
 */
#include "platform/paths/InstalledFiles.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

// An empty value counts as unset, so it neither replaces a folder nor shuts out the other
// candidates.
std::optional<std::string> NonEmpty(const InstalledFilesLocator::EnvironmentLookup& lookup, const char* name) {
    std::optional<std::string> value = lookup(name);
    if (value.has_value() && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::filesystem::path> InstalledFilesLocator::ExecutableFolder() {
    // The kernel names the running executable by its real path, whatever link or relative name it
    // was started by.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) {
        return std::nullopt;
    }
    return executable.parent_path();
}

// The error-code overloads make a missing or unreadable folder a plain no, so the search moves on
// instead of throwing.
bool InstalledFilesLocator::HoldsGameFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "content", error) &&
           std::filesystem::is_directory(folder / "resources", error);
}

InstalledFiles InstalledFilesLocator::Locate(const std::optional<std::filesystem::path>& executableFolder,
                                             const std::filesystem::path& installedDataFolder,
                                             const EnvironmentLookup& lookup) {
    std::vector<std::filesystem::path> candidates;
    // A chosen folder is the sole candidate: if it lacks the files, the search fails rather than
    // quietly using another copy.
    if (const std::optional<std::string> chosen = NonEmpty(lookup, "ZELVORIA_DATA_DIR")) {
        candidates.emplace_back(*chosen);
    } else {
        if (executableFolder.has_value()) {
            candidates.push_back(*executableFolder);
            // An executable in /opt/game/bin gives /opt/game/share/zelvoria. The ".." is resolved
            // in the text alone, without touching the disk.
            candidates.push_back((*executableFolder / ".." / "share" / "zelvoria").lexically_normal());
        }
        if (!installedDataFolder.empty()) {
            candidates.push_back(installedDataFolder);
        }
    }

    const std::optional<std::string> content = NonEmpty(lookup, "ZELVORIA_CONTENT_DIR");
    const std::optional<std::string> resources = NonEmpty(lookup, "ZELVORIA_RESOURCES_DIR");
    // With both folders named there is nothing left to search for, so they are returned without a
    // check that they exist.
    if (content.has_value() && resources.has_value()) {
        return {*content, *resources};
    }
    for (const std::filesystem::path& folder : candidates) {
        if (HoldsGameFiles(folder)) {
            // A single override replaces just its own half, and the candidate must still hold both
            // folders to be picked.
            return {content.value_or((folder / "content").string()),
                    resources.value_or((folder / "resources").string())};
        }
    }

    std::string tried;
    for (const std::filesystem::path& folder : candidates) {
        tried += (tried.empty() ? "" : ", ") + folder.string();
    }
    if (tried.empty()) {
        tried = "none (the executable's folder is unknown and no install folder was built in)";
    }
    throw std::runtime_error("The game's files (content/ and resources/) are in none of the folders tried: " + tried +
                             ". Set ZELVORIA_DATA_DIR to the folder that holds them.");
}

InstalledFiles InstalledFilesLocator::LocateForThisProcess() {
#ifdef ZELVORIA_INSTALLED_DATA_DIR
    const std::filesystem::path installed = ZELVORIA_INSTALLED_DATA_DIR;
#else
    const std::filesystem::path installed;
#endif
    return Locate(ExecutableFolder(), installed, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    });
}

std::vector<std::filesystem::path>
InstalledFilesLocator::ModuleFolders(const std::optional<std::filesystem::path>& executableFolder,
                                     const std::filesystem::path& installedModuleFolder) {
    std::vector<std::filesystem::path> folders;
    // Unlike the data search, a relative executable folder is dropped here, since it would depend
    // on the working folder.
    if (executableFolder.has_value() && executableFolder->is_absolute()) {
        folders.push_back(executableFolder->lexically_normal());
        folders.push_back((*executableFolder / ".." / "lib" / "zelvoria").lexically_normal());
    }
    // An empty path is not absolute, so a build without a module folder adds nothing.
    if (installedModuleFolder.is_absolute()) {
        folders.push_back(installedModuleFolder.lexically_normal());
    }
    return folders;
}

std::vector<std::filesystem::path> InstalledFilesLocator::ModuleFoldersForThisProcess() {
#ifdef ZELVORIA_INSTALLED_MODULE_DIR
    const std::filesystem::path installed = ZELVORIA_INSTALLED_MODULE_DIR;
#else
    const std::filesystem::path installed;
#endif
    return ModuleFolders(ExecutableFolder(), installed);
}

} // namespace platform
