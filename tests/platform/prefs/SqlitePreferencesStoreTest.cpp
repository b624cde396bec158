/*
 * Runs the preference store against real SQLite files to pin down what survives closing, what a
 * second connection sees, which modes the files get and how failures are reported. Inner scopes
 * and temporaries close one store before the next step looks at its file. Two tests fork, so that
 * a kill or a file-size limit strikes a child process while the parent examines what is left on
 * disk. Refusals are expected as PreferencesStoreError.
 */
#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/prefs/PreferencesStoreError.h"
#include "support/TempFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::PreferencesStoreError;
using platform::SqlitePreferencesStore;
using testing_support::ModeOf;
using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// The paths are built in declaration order, each from the one before, so the members must stay in
// this order. Nothing here creates _folder: a test that needs it beforehand makes it, otherwise
// that is left to the store.
class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    TempFolder _temp;
    fs::path _folder = _temp.Path() / "share" / "zelvoria";
    fs::path _file = _folder / "preferences.sqlite3";
};

} // namespace

TEST_F(SqlitePreferencesStoreTest, EntriesSurviveClosingAndReopening) {
    {
        SqlitePreferencesStore store(_file);
        store.SetString("gameData", "first");
        store.SetString("gameData", "second");
        store.SetString("other", "");
    }
    SqlitePreferencesStore reopened(_file);
    EXPECT_EQ(reopened.GetString("gameData"), "second");
    // GetString gives an optional, so a stored empty value is told apart from an entry that is
    // absent.
    EXPECT_EQ(reopened.GetString("other"), "");
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TEST_F(SqlitePreferencesStoreTest, AWriteIsStoredBeforeItReturns) {
    SqlitePreferencesStore writer(_file);
    writer.SetString("gameData", "committed");
    // A second connection sees it while the first is still open: it is not waiting in a buffer.
    EXPECT_EQ(SqlitePreferencesStore(_file, SqlitePreferencesStore::Access::ReadOnly).GetString("gameData"),
              "committed");
    writer.SetString("gameData", "again");
    EXPECT_EQ(SqlitePreferencesStore(_file, SqlitePreferencesStore::Access::ReadOnly).GetString("gameData"), "again");
}

TEST_F(SqlitePreferencesStoreTest, FolderIsPrivateAndEveryFileOfTheStoreIsUserOnly) {
    // With the mask cleared, the modes seen below are those the store asks for, not what the
    // process mask happened to strip. The mask belongs to the whole process and is put back at the
    // end; the checks are EXPECT because a failed ASSERT would return before that.
    const mode_t oldMask = ::umask(0);
    {
        SqlitePreferencesStore store(_file);
        store.SetString("gameData", "x");
        (void)store.KeepUnreadableCopy("gameData", "bad", "20261222T190305");
        EXPECT_EQ(ModeOf(_folder), 0700u);
        EXPECT_EQ(ModeOf(_folder.parent_path()), 0700u);
        EXPECT_EQ(ModeOf(_file), 0600u);
        // Counted so that an empty folder cannot pass: at least the database and the copy must be
        // there. The store is still open, since SQLite normally removes -wal and -shm when the
        // last connection closes.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(_folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(ModeOf(entry.path()), 0600u); // the database, its -wal and -shm, the copy
            ++files;
        }
        EXPECT_GE(files, 2);
    }
    ::umask(oldMask);
}

TEST_F(SqlitePreferencesStoreTest, AnExistingFileWithWideModeIsNarrowed) {
    fs::create_directories(_folder);
    // SQLite takes a zero-length file for a new, empty database, so opening it works and just the
    // mode has to change.
    std::ofstream(_file).close();
    ::chmod(_file.c_str(), 0644);
    SqlitePreferencesStore store(_file);
    store.SetString("gameData", "x");
    EXPECT_EQ(ModeOf(_file), 0600u);
}

TEST_F(SqlitePreferencesStoreTest, UnreadableCopyHoldsTheExactTextBesideTheStore) {
    SqlitePreferencesStore store(_file);
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after 34 characters. 40 is the literal's 39 characters plus its closing zero; a larger
    // number would read past the array.
    const std::string text = std::string("{\"key\":[1,2],\"gameDataDto\":\"@@\"}\n\xFF\x00tail", 40);
    const fs::path first = store.KeepUnreadableCopy("gameData", text, "20261222T190305");
    const fs::path second = store.KeepUnreadableCopy("gameData", "later", "20261222T190305");
    EXPECT_EQ(first, _folder / "gameData.unreadable-20261222T190305.txt");
    EXPECT_EQ(second, _folder / "gameData.unreadable-20261222T190305-2.txt");
    EXPECT_EQ(ReadFile(first), text);
    EXPECT_EQ(ReadFile(second), "later");
    EXPECT_EQ(ModeOf(first), 0600u);
}

TEST_F(SqlitePreferencesStoreTest, ReadOnlyLookCreatesNothingAndRefusesWrites) {
    {
        // Opening read-only succeeds although neither file nor folder exists: the store then looks
        // empty, and it is the write that throws.
        SqlitePreferencesStore look(_file, SqlitePreferencesStore::Access::ReadOnly);
        EXPECT_FALSE(look.HasKey("gameData"));
        EXPECT_THROW(look.SetString("gameData", "x"), PreferencesStoreError);
    }
    EXPECT_FALSE(fs::exists(_folder));

    { SqlitePreferencesStore(_file).SetString("gameData", "stored"); }
    SqlitePreferencesStore look(_file, SqlitePreferencesStore::Access::ReadOnly);
    EXPECT_EQ(look.GetString("gameData"), "stored");
    EXPECT_THROW(look.SetString("gameData", "x"), PreferencesStoreError);
    EXPECT_THROW((void)look.KeepUnreadableCopy("gameData", "x", "20261222T190305"), PreferencesStoreError);
    EXPECT_EQ(look.GetString("gameData"), "stored");
}

TEST_F(SqlitePreferencesStoreTest, AFileThatIsNotAStoreIsReportedWithItsPath) {
    fs::create_directories(_folder);
    std::ofstream(_file) << "this is not an SQLite database, just some text that happens to be here";
    try {
        SqlitePreferencesStore store(_file);
        FAIL() << "opened a file that is not a database";
    } catch (const PreferencesStoreError& error) {
        EXPECT_NE(std::string(error.what()).find(_file.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(_file).substr(0, 7), "this is");
}

TEST_F(SqlitePreferencesStoreTest, AFolderThatCannotBeCreatedIsReported) {
    fs::create_directories(_temp.Path() / "share");
    std::ofstream(_folder) << "a file where the folder should be";
    EXPECT_THROW(SqlitePreferencesStore store(_file), PreferencesStoreError);
}

TEST_F(SqlitePreferencesStoreTest, AProcessKilledWhileSavingLeavesAWholeEntry) {
    { SqlitePreferencesStore(_file).SetString("gameData", std::string(5000, 'a')); }
    // The child sends one byte after its third save, so the kill cannot come before saving is
    // under way. If the child dies first, the read returns 0 instead of blocking, because the
    // parent has closed its own write end.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store, since an SQLite connection must not be carried across fork,
    // and leaves through _exit so that it never runs on into the parent's test code.
    if (child == 0) {
        // Saves whole entries as fast as it can until it is killed somewhere in the middle of one.
        // Bounded, so it cannot outlive a parent that died first.
        ::close(ready[0]);
        try {
            SqlitePreferencesStore store(_file);
            for (int i = 1; i < 100000; ++i) {
                // Each entry is one letter repeated: i = 3 saves 5003 times 'd', i = 7 saves 5000
                // times 'h'. A mix of two saves would show up as a second letter.
                store.SetString("gameData",
                                std::string(5000 + static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
                if (i == 3) {
                    const char byte = 1;
                    (void)::write(ready[1], &byte, 1);
                }
            }
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Had the loop run out or thrown, the child would have exited normally and the kill would have
    // tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferencesStore reopened(_file);
    const std::optional<std::string> entry = reopened.GetString("gameData");
    ASSERT_TRUE(entry.has_value());
    ASSERT_GE(entry->size(), 5000u);
    ASSERT_LE(entry->size(), 5006u);
    EXPECT_EQ(*entry, std::string(entry->size(), entry->front()));
}

TEST_F(SqlitePreferencesStoreTest, ACopyThatCannotBeWrittenWholeLeavesNothingUnderItsName) {
    { SqlitePreferencesStore(_file).SetString("gameData", "x"); }
    const std::string text(60028, 'k');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A disk that fills after 20,480 bytes, for this process only.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // process. The limit binds just the child, so the parent can write all 60,028 bytes
        // afterwards.
        const rlimit limit{20480, 20480};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code carries the result to the parent: 1 stays if the copy call returns
        // normally, 2 means an exception of another type.
        int code = 1;
        try {
            SqlitePreferencesStore store(_file);
            (void)store.KeepUnreadableCopy("gameData", text, "20261222T190305");
        } catch (const PreferencesStoreError&) {
            code = 0; // refused, as it must be
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy was reported as kept";
    for (const auto& entry : fs::directory_iterator(_folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name << " is left behind";
    }
    // With room again, the whole copy appears under the name.
    SqlitePreferencesStore store(_file);
    // Getting the name without -2 shows that the failed try did not use it up.
    const fs::path kept = store.KeepUnreadableCopy("gameData", text, "20261222T190305");
    EXPECT_EQ(kept, _folder / "gameData.unreadable-20261222T190305.txt");
    EXPECT_EQ(ReadFile(kept), text);
}

TEST_F(SqlitePreferencesStoreTest, ADamagedFileIsReportedUnreadableAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string database;
    { SqlitePreferencesStore(_file).SetString("gameData", std::string(3000, 'r')); }
    database = ReadFile(_file);
    fs::remove(_file);
    // The last two are cut from a real database. Its first 100 bytes are SQLite's file header, and
    // the extra 10 keeps the other cut off a page boundary: a file of 8192 bytes would be cut at
    // 4106.
    const Case cases[] = {
        {"text", "this is not an SQLite database"},
        {"a header only", database.substr(0, 100)},
        {"cut in half", database.substr(0, database.size() / 2 + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(_file, std::ios::binary) << c.bytes;
        try {
            SqlitePreferencesStore store(_file);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "opened a damaged file";
        } catch (const PreferencesStoreError& error) {
            EXPECT_TRUE(error.IsUnreadable()) << error.what();
        }
        EXPECT_TRUE(ReadFile(_file) == c.bytes) << "the file was written to";
        fs::remove(_file);
    }
}
