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

    // The same, for this process: its executable's folder, the data folder of the prefix it was built for,
    // and the real environment.
    [[nodiscard]] static InstalledFiles LocateForThisProcess();

private:
    [[nodiscard]] static bool HoldsGameFiles(const std::filesystem::path& folder);
};

} // namespace platform
