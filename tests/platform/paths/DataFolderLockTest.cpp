/*
 * A lock on the data folder is taken by building a DataFolderLock and given back when that object
 * goes out of scope. The tests here hold one lock and try for another, so the lifetimes of the
 * local objects and the blocks around them are what is being tested.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "platform/paths/DataFolderLock.h"
#include "support/TempFolder.h"

namespace {

using platform::DataFolderInUseError;
using platform::DataFolderLock;

TEST(DataFolderLock, ASecondHoldOnTheFolderIsRefusedAndNamesTheHolder) {
    testing_support::TempFolder folder;
    const DataFolderLock first(folder.Path());
    try {
        // Both holds are in this one process, so the lock must exclude per object and not merely
        // per process. That is also why the holder named in the error is our own process id.
        const DataFolderLock second(folder.Path());
        FAIL() << "a second hold was granted";
    } catch (const DataFolderInUseError& error) {
        EXPECT_EQ(error.Folder(), folder.Path());
        EXPECT_EQ(error.Holder(), std::optional<pid_t>(::getpid()));
        EXPECT_NE(std::string(error.what()).find(folder.Path().string()), std::string::npos) << error.what();
    }
}

TEST(DataFolderLock, TheFolderIsFreeOnceTheHoldEnds) {
    testing_support::TempFolder folder;
    { const DataFolderLock first(folder.Path()); }
    EXPECT_NO_THROW(DataFolderLock again(folder.Path()));
}

TEST(DataFolderLock, OtherFoldersAreNotHeld) {
    testing_support::TempFolder one;
    testing_support::TempFolder other;
    const DataFolderLock first(one.Path());
    EXPECT_NO_THROW(DataFolderLock second(other.Path()));
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileIsAnErrorOfItsOwn) {
    testing_support::TempFolder folder;
    EXPECT_THROW(DataFolderLock(folder.Path() / "missing"), std::system_error);
}

TEST(DataFolderLock, AReadOnlyFolderWithItsLockFileIsStillHeld) {
    testing_support::TempFolder folder;
    { const DataFolderLock earlier(folder.Path()); }
    // The lock file is made read-only before the folder loses its write permission. From then on
    // no file can be created in the folder, so the lock has to work with the one left by the
    // earlier hold.
    std::filesystem::permissions(folder.Path() / DataFolderLock::kFileName, std::filesystem::perms::owner_read);
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        const DataFolderLock first(folder.Path());
        EXPECT_TRUE(first.IsHeld());
        EXPECT_THROW(DataFolderLock second(folder.Path()), DataFolderInUseError);
    }
    // The folder becomes writable again so that the temporary folder can be cleaned up.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
}

} // namespace
