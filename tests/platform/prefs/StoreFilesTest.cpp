// A store that cannot be used is moved aside, never deleted: the file as it was, with its log and
// index, under a name no earlier copy holds. The game's start-up is tested on the built game
// (tests/app/DamagedStoreTest.cpp); these reach the move alone.

#include "platform/prefs/StoreFiles.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using platform::MoveStoreAside;
using testing_support::ModeOf;
using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on. An existing file is truncated.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class StoreFiles : public ::testing::Test {
protected:
    TempFolder _temp;
    fs::path _file = _temp.Path() / "preferences.sqlite3";
};

} // namespace

TEST_F(StoreFiles, TheStoreMovesAsideWholeWithItsLogAndIndexAndNothingIsLeftUnderItsName) {
    // The explicit length keeps the zero byte in: 14 letters and spaces, the zero, the 0xff and
    // the literal's closing zero make 17.
    WriteFile(_file, std::string("not a database\0\xff", 17));
    WriteFile(_file.string() + "-wal", "its log");
    WriteFile(_file.string() + "-shm", "its index");
    // The store starts at 0644, so the 0600 checked below must come from the move.
    fs::permissions(_file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    const fs::path moved = MoveStoreAside(_file, "20261222T190305");

    EXPECT_EQ(moved, _temp.Path() / "preferences.sqlite3.unreadable-20261222T190305");
    EXPECT_EQ(ReadFile(moved), std::string("not a database\0\xff", 17));
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), "its log");
    EXPECT_EQ(ReadFile(moved.string() + "-shm"), "its index");
    EXPECT_EQ(ModeOf(moved), 0600u);
    EXPECT_EQ(ModeOf(moved.string() + "-wal"), 0600u);
    // symlink_status does not follow links, so even a dangling link under an old name would count
    // as left behind.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(_file.string() + suffix))) << "left behind: " << suffix;
    }
}

TEST_F(StoreFiles, AnEarlierCopyWithTheSameStampIsNeverReplaced) {
    WriteFile(_file, "the first damaged store");
    const fs::path first = MoveStoreAside(_file, "20261222T190305");
    WriteFile(_file, "the second");
    WriteFile(_file.string() + "-wal", "the second's log");
    const fs::path second = MoveStoreAside(_file, "20261222T190305");
    // The second copy's store goes elsewhere and leaves its log: its name is free, its log's is not.
    fs::rename(second, first.string() + "-3");
    WriteFile(_file, "the third");
    // This store has no log of its own, yet -2 must be passed over: SQLite finds a log by the
    // database's name, so under -2 the store would be paired with the second one's log.
    const fs::path third = MoveStoreAside(_file, "20261222T190305");

    EXPECT_EQ(ReadFile(first), "the first damaged store");
    EXPECT_EQ(second, first.string() + "-2");
    EXPECT_EQ(third, first.string() + "-4") << "neither -2, whose log is there, nor -3, which is taken";
    EXPECT_EQ(ReadFile(third), "the third");
    EXPECT_EQ(ReadFile(first.string() + "-3"), "the second");
    EXPECT_EQ(ReadFile(first.string() + "-2-wal"), "the second's log");
}

TEST_F(StoreFiles, AFolderOrALinkWhereTheStoreShouldBeIsMovedAsItIs) {
    fs::create_directory(_file);
    WriteFile(_file / "inside.txt", "left alone");
    const fs::path folder = MoveStoreAside(_file, "1");
    EXPECT_EQ(ReadFile(folder / "inside.txt"), "left alone");
    // A folder keeps the owner's execute bit, unlike a plain store file with its 0600, since
    // without it nothing inside could be reached.
    EXPECT_EQ(ModeOf(folder), 0700u);

    const fs::path elsewhere = _temp.Path() / "elsewhere.sqlite3";
    WriteFile(elsewhere, "someone else's file");
    // Mode 0740 differs from both modes the move gives, 0600 and 0700, so a chmod that followed
    // the link would show below.
    fs::permissions(elsewhere, fs::perms::owner_all | fs::perms::group_read);
    fs::create_symlink(elsewhere, _file);
    const fs::path link = MoveStoreAside(_file, "2");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), elsewhere);
    EXPECT_EQ(ReadFile(elsewhere), "someone else's file") << "the link's target is never touched";
    EXPECT_EQ(ModeOf(elsewhere), 0740u);
}
