#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Where the game keeps its files: the data folder (player data, development screenshots) and the
// cache folder (the picture handed to the share sheet), after the XDG base directory rules.
class DataPaths {
public:
    // Reads one environment variable; none when unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // Data: the override (--data-dir), else $XDG_DATA_HOME/zelvoria, else ~/.local/share/zelvoria.
    // Cache: $XDG_CACHE_HOME/zelvoria, else ~/.cache/zelvoria; with a data override it moves to
    // DIR/cache, so a run given its own folder writes nowhere else.
    // Relative XDG values are ignored, as the XDG rules ask. Throws std::runtime_error when a
    // default is needed and no home folder can be found.
    [[nodiscard]] static DataPaths Resolve(const std::optional<std::filesystem::path>& dataFolderOverride,
                                           const EnvironmentLookup& lookup);
    [[nodiscard]] static DataPaths
    FromEnvironment(const std::optional<std::filesystem::path>& dataFolderOverride = std::nullopt);

    [[nodiscard]] const std::filesystem::path& GetDataFolder() const { return _dataFolder; }
    [[nodiscard]] const std::filesystem::path& GetCacheFolder() const { return _cacheFolder; }
    [[nodiscard]] std::filesystem::path GetPreferencesFile() const { return _dataFolder / "preferences.sqlite3"; }

    // Create the folder (and missing parents) readable by the user only; return it.
    // Throws std::filesystem::filesystem_error.
    std::filesystem::path CreateDataFolder() const;
    std::filesystem::path CreateCacheFolder() const;

    // Every folder this creates on the way gets mode 0700; folders already there are left alone.
    static void CreatePrivateFolder(const std::filesystem::path& folder);

private:
    DataPaths(std::filesystem::path dataFolder, std::filesystem::path cacheFolder)
        : _dataFolder(std::move(dataFolder)), _cacheFolder(std::move(cacheFolder)) {}

    std::filesystem::path _dataFolder;
    std::filesystem::path _cacheFolder;
};

} // namespace platform
