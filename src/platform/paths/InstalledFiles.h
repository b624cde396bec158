#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the game's own read-only files are: the designer's content (content/) and the generated pictures,
// sprite sheets and sounds (resources/). A build folder holds both beside the executable; an install holds
// them under <prefix>/share/zelvoria, found from the executable's place first, so a moved install works too.
struct InstalledFiles {
    std::filesystem::path content;
    std::filesystem::path resources;
};

class InstalledFilesLocator {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // The first candidate folder holding both content/ and resources/, in this order:
    //   $ZELVORIA_DATA_DIR (when set: only that one),
    //   the executable's folder, <executable's folder>/../share/zelvoria, then `installedDataFolder`.
    // $ZELVORIA_CONTENT_DIR and $ZELVORIA_RESOURCES_DIR then replace one of the two (a designer trying a copy).
    // Throws std::runtime_error naming every folder it tried when none holds the files.
    [[nodiscard]] static InstalledFiles Locate(const std::optional<std::filesystem::path>& executableFolder,
                                               const std::filesystem::path& installedDataFolder,
                                               const EnvironmentLookup& lookup);

    // The folder of the running executable, as the kernel names it (its real path); none when it cannot
    // tell.
    [[nodiscard]] static std::optional<std::filesystem::path> ExecutableFolder();

    // The same, for this process: its executable's folder, the data folder of the prefix it was built for,
    // and the real environment.
    [[nodiscard]] static InstalledFiles LocateForThisProcess();

    // The folders the game's own code modules (the video decoder) are looked for in, in this order: the
    // executable's folder (a build folder), <executable's folder>/../lib/zelvoria (an install, moved or
    // not), then `installedModuleFolder`. Only absolute folders: code is never looked for in the working
    // folder, and the environment's folder overrides name data, never code.
    [[nodiscard]] static std::vector<std::filesystem::path>
    ModuleFolders(const std::optional<std::filesystem::path>& executableFolder,
                  const std::filesystem::path& installedModuleFolder);
    // The same, for this process: its executable's folder and the module folder of the prefix it was built for.
    [[nodiscard]] static std::vector<std::filesystem::path> ModuleFoldersForThisProcess();

private:
    [[nodiscard]] static bool HoldsGameFiles(const std::filesystem::path& folder);
};

} // namespace platform
