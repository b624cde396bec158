// Where the running game finds its own files: from the folder its executable lies in.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths/InstalledFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledFiles, ThisProcessLooksBesideItsOwnExecutableFirst) {
    // The test programs lie in the build folder, beside the game and its decoder module.
    const std::optional<fs::path> folder = platform::InstalledFilesLocator::ExecutableFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_EQ(fs::canonical(*folder), fs::canonical(ZELVORIA_BINARY_DIR));
    const std::vector<fs::path> modules = platform::InstalledFilesLocator::ModuleFoldersForThisProcess();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(fs::canonical(modules.front()), fs::canonical(ZELVORIA_BINARY_DIR));
}

} // namespace
