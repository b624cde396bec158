/*
 * The data and cache folders are resolved from an optional override and a lookup of environment
 * variables, then created on disk with private permissions. The tests pass in their own lookup, so
 * the real environment does not decide the result. Resolve only computes paths; the Create calls
 * are what touches the disk.
 */
#include "platform/paths/DataPaths.h"

#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::DataPaths;
using testing_support::ModeOf;
using testing_support::TempFolder;

namespace {

// The returned function owns the map, so it outlives the call. A name that is not in the map gives
// nullopt, which differs from a variable that is set but empty.
DataPaths::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

} // namespace

// The override comes first, then an absolute XDG path, then the home folder. With an override the
// cache moves to a folder inside it, even if XDG_CACHE_HOME is set. The last case shows that a
// trailing slash is removed: "/tmp/run-2/" becomes "/tmp/run-2".
TEST(DataPaths, FoldersFollowOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<fs::path> dataOverride;
        std::map<std::string, std::string> environment;
        fs::path data;
        fs::path cache;
    };
    const Case cases[] = {
        {"defaults under home",
         std::nullopt,
         {{"HOME", "/home/ana"}},
         "/home/ana/.local/share/zelvoria",
         "/home/ana/.cache/zelvoria"},
        {"xdg variables",
         std::nullopt,
         {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/srv/data"}, {"XDG_CACHE_HOME", "/srv/cache"}},
         "/srv/data/zelvoria",
         "/srv/cache/zelvoria"},
        {"relative and empty xdg values are ignored",
         std::nullopt,
         {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", ""}},
         "/home/ana/.local/share/zelvoria",
         "/home/ana/.cache/zelvoria"},
        {"override wins and takes the cache along",
         fs::path("/tmp/run-1"),
         {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/srv/data"}, {"XDG_CACHE_HOME", "/srv/cache"}},
         "/tmp/run-1",
         "/tmp/run-1/cache"},
        {"override needs no home", fs::path("/tmp/run-2/"), {}, "/tmp/run-2", "/tmp/run-2/cache"},
    };
    for (const Case& c : cases) {
        // Names the case in each failure message, since all cases share the same three checks.
        SCOPED_TRACE(c.name);
        const DataPaths paths = DataPaths::Resolve(c.dataOverride, Environment(c.environment));
        EXPECT_EQ(paths.GetDataFolder(), c.data);
        EXPECT_EQ(paths.GetCacheFolder(), c.cache.lexically_normal());
        EXPECT_EQ(paths.GetPreferencesFile(), c.data / "preferences.sqlite3");
    }
}

TEST(DataPaths, RelativeOverrideBecomesAbsolute) {
    const DataPaths paths = DataPaths::Resolve(fs::path("some/dir"), Environment({}));
    EXPECT_TRUE(paths.GetDataFolder().is_absolute());
    EXPECT_EQ(paths.GetDataFolder(), (fs::current_path() / "some/dir").lexically_normal());
}

TEST(DataPaths, WithoutHomeVariableTheAccountsHomeIsUsed) {
    const DataPaths paths = DataPaths::Resolve(std::nullopt, Environment({}));
    EXPECT_TRUE(paths.GetDataFolder().is_absolute());
    // The account's home differs between machines, so only the last part of the path can be
    // compared.
    EXPECT_EQ(paths.GetDataFolder().filename(), "zelvoria");
}

TEST(DataPaths, CreatesMissingFoldersPrivateAndLeavesExistingOnesAlone) {
    TempFolder temp;
    const fs::path existing = temp.Path() / "home";
    fs::create_directory(existing);
    ::chmod(existing.c_str(), 0755);
    // Without XDG_DATA_HOME the data goes below the home folder, where .local, share and zelvoria
    // are all still to be created. The cache takes the XDG path instead.
    const DataPaths paths = DataPaths::Resolve(
        std::nullopt, Environment({{"HOME", existing.string()}, {"XDG_CACHE_HOME", (temp.Path() / "c").string()}}));

    // With a mask of 0 the system removes no permission bits, so a mode of 0700 can only come from
    // the code that creates the folders. The mask belongs to the whole process and is put back
    // before the checks, as a failing one must not leave it changed.
    const mode_t oldMask = ::umask(0);
    const fs::path data = paths.CreateDataFolder();
    const fs::path cache = paths.CreateCacheFolder();
    ::umask(oldMask);

    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(ModeOf(existing / ".local"), 0700u);
    EXPECT_EQ(ModeOf(existing / ".local/share"), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(cache), 0700u);
    // The home folder was there before with 0755 and must not be tightened to 0700.
    EXPECT_EQ(ModeOf(existing), 0755u);
    // A second call finds them there and is content.
    EXPECT_NO_THROW(paths.CreateDataFolder());
}

TEST(DataPaths, AFileInTheWayIsAnError) {
    TempFolder temp;
    const fs::path blocker = temp.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    // First the file stands where a parent folder is needed, then where the folder itself should
    // be. Both must throw, as an existing path is accepted only if it is a folder.
    EXPECT_THROW(DataPaths::CreatePrivateFolder(blocker / "zelvoria"), fs::filesystem_error);
    EXPECT_THROW(DataPaths::CreatePrivateFolder(blocker), fs::filesystem_error);
}
