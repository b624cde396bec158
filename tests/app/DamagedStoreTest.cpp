// The built game on a player data folder in a bad state — a store file that is damaged, a folder
// it may not write in, a disk without room — as a player would meet it: the game starts, plays,
// says what happened, and what was stored is kept byte for byte.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 stands until a command has run.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs a shell command line; standard error is folded into `out`.
Outcome Shell(const std::string& command) {
    // Both streams end up in one string, so the tests can look for error lines and the JSON
    // summary in the same place.
    const zelvoria::testing::ShellRun shell = zelvoria::testing::RunShell(command + " 2>&1");
    return {shell.status, shell.out};
}

std::string Game() { return std::string(ZELVORIA_BINARY_DIR) + "/zelvoria"; }

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// the same as an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held; the temporary stream closes at the end of the statement, so the
// bytes are written out before the next step.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

unsigned ModeOf(const fs::path& path) {
    // Starts zeroed, so a path that cannot be examined gives mode 0. lstat looks at a symbolic
    // link itself, not at its target.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    // Drops the file type and keeps the permission bits: 0100600 for a regular file becomes 0600.
    return static_cast<unsigned>(info.st_mode) & 07777u;
}

// The last line of output that is a JSON object: the autoplay summary.
nlohmann::json Summary(const std::string& out) {
    std::istringstream lines(out);
    nlohmann::json summary;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) {
            // Parses without exceptions, and a later object replaces an earlier one. If no line
            // starts with a brace the result stays null, and calling value() on it throws, which
            // fails the test.
            summary = nlohmann::json::parse(line, nullptr, false);
        }
    }
    return summary;
}

// Gives each test a data folder under its own temporary folder, and undoes mounts and permissions
// before that folder is deleted.
class DamagedStore : public ::testing::Test {
protected:
    // Runs before the members are destroyed: a folder that is still mounted or read-only could not
    // be removed with _temp.
    void TearDown() override {
        if (_mounted) {
            ::umount2(Data().c_str(), MNT_DETACH);
        }
        // The folder may be missing or may really be a file, depending on the test, so a failure
        // here does not count.
        std::error_code ignored;
        fs::permissions(Data(), fs::perms::owner_all, ignored);
    }

    [[nodiscard]] fs::path Data() const { return _root / "data"; }
    [[nodiscard]] fs::path StoreFile() const { return Data() / "preferences.sqlite3"; }
    [[nodiscard]] std::string DataDir() const { return " --data-dir '" + Data().string() + "'"; }

    // The bot plays a few boards on the player's own record in the data folder.
    // With `noFileGrowth`, under a file size limit of 0: every write that would grow a file fails.
    [[nodiscard]] Outcome Play(int boards = 2, bool noFileGrowth = false) const {
        // The fixed seed makes runs repeatable, and full accuracy lets score and diamonds grow,
        // which the tests rely on when they compare records.
        const std::string command = Game() + " autoplay --boards " + std::to_string(boards) +
                                    " --accuracy 1 --answer-after 0.5 --ads none --seed 7" + DataDir();
        // Writing past the limit raises SIGXFSZ, which would kill the game. Ignored, it turns into
        // a failed write, and the ignoring survives exec. exec also makes the exit status the
        // game's own.
        return Shell(noFileGrowth ? "bash -c \"trap '' XFSZ; ulimit -f 0; exec " + command + "\"" : command);
    }

    // Files of the data folder whose names start with `prefix`.
    [[nodiscard]] std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(Data())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        // Directory order is not defined. Sorted, a moved store comes before its own "-wal" and
        // "-shm", since a name sorts ahead of its longer forms, so front() is the store itself.
        std::sort(found.begin(), found.end());
        return found;
    }

    // A small file system of its own for the data folder; false where this machine forbids it.
    bool MountSmallDisk(const std::string& size) {
        // The mount point has to exist. Mounting hides what the folder held, so this must come
        // before the first run.
        fs::create_directories(Data());
        const std::string options = "size=" + size + ",mode=0700";
        // Mounting needs rights the test may not have; the caller then picks another way or skips.
        _mounted = ::mount("tmpfs", Data().c_str(), "tmpfs", 0, options.c_str()) == 0;
        return _mounted;
    }

    // Must stay declared above _root, which is initialised from it.
    testing_support::TempFolder _temp;
    const fs::path _root = _temp.Path();
    bool _mounted = false;
};

// A stored record with some progress, as a first run leaves it (closed cleanly: no -wal, no -shm).
void PlayFirstRun(const fs::path& storeFile, const Outcome& run) {
    // The run itself has already happened, as the argument of the call; the body only checks that
    // it left a store.
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(fs::exists(storeFile));
}

// One way to spoil a good store; the damage is done after a first run has closed it.
struct DamageCase {
    const char* name;
    // Damages the store file in place; the test then checks that exactly this is moved aside.
    std::function<void(const fs::path& file)> damage;
};

TEST_F(DamagedStore, AFileThatIsNoUsableStoreIsMovedAsideWholeAndANewOneStarted) {
    const DamageCase cases[] = {
        {"garbage",
         [](const fs::path& file) { WriteBytes(file, std::string("\x89PNG\r\n\x1a\n garbage \xff\x00", 20)); }},
        {"not a database", [](const fs::path& file) { WriteBytes(file, "this is not an SQLite database, only text"); }},
        {"truncated",
         [](const fs::path& file) {
             // Half the file plus 100 bytes keeps the 100-byte SQLite header, so it still looks
             // like a database while pages are missing: 12288 bytes would become 6244, which is
             // not a whole number of 4096-byte pages.
             const std::string whole = ReadBytes(file);
             WriteBytes(file, whole.substr(0, whole.size() / 2 + 100));
         }},
        {"a table without the value column",
         [](const fs::path& file) {
             // The old file has to go first, or CREATE TABLE would fail on the table already
             // there. The result is a sound database with the wrong columns.
             fs::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE preferences (key TEXT PRIMARY KEY, other TEXT);"
                          "INSERT INTO preferences VALUES ('gameData', 'x')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"garbage with its log and index",
         [](const fs::path& file) {
             WriteBytes(file, "garbage where the store was");
             WriteBytes(file.string() + "-wal", "a log that belongs to it");
             WriteBytes(file.string() + "-shm", "an index that belongs to it");
         }},
        {"a folder",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
             WriteBytes(file / "inside.txt", "left alone");
         }},
        {"a symbolic link",
         [](const fs::path& file) {
             // Outside the data folder, so the test can tell a moved link from a moved target. The
             // target is still a good store; it is the link itself that is not accepted.
             const fs::path target = file.parent_path().parent_path() / "elsewhere.sqlite3";
             fs::rename(file, target);
             fs::create_symlink(target, file);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears away the files moved aside in the previous case, so the search below finds
        // only this one's.
        fs::remove_all(Data());
        PlayFirstRun(StoreFile(), Play(1));
        c.damage(StoreFile());
        // symlink_status does not follow links; with the plain status a link would look like the
        // file it points to.
        const bool isFolder = fs::is_directory(fs::symlink_status(StoreFile()));
        const bool isLink = fs::is_symlink(fs::symlink_status(StoreFile()));
        // Taken before the game runs, for the comparison afterwards. Folders and links have no
        // bytes of their own to compare and are checked by content or target instead.
        const std::string bytes = isFolder || isLink ? "" : ReadBytes(StoreFile());
        const std::string link = isLink ? fs::read_symlink(StoreFile()).string() : "";
        const std::string logBytes =
            fs::exists(StoreFile().string() + "-wal") ? ReadBytes(StoreFile().string() + "-wal") : "";

        const Outcome run = Play(2);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(Summary(run.out).value("boards", 0), 2) << run.out;

        const std::vector<fs::path> aside = FilesStartingWith("preferences.sqlite3.unreadable-");
        ASSERT_FALSE(aside.empty()) << run.out;
        const fs::path& moved = aside.front();
        EXPECT_NE(run.out.find("E|The player data store cannot be opened"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(moved.string()), std::string::npos) << "the error line names where it went\n" << run.out;
        if (isFolder) {
            EXPECT_EQ(ReadBytes(moved / "inside.txt"), "left alone");
            // A folder needs the execute bit to be entered, so the owner-only mode is 0700 here
            // and 0600 for a file.
            EXPECT_EQ(ModeOf(moved), 0700u);
        } else if (isLink) {
            EXPECT_EQ(fs::read_symlink(moved).string(), link);
            EXPECT_TRUE(fs::exists(link)) << "the link's target is never touched";
        } else {
            EXPECT_TRUE(ReadBytes(moved) == bytes) << "kept byte for byte";
            EXPECT_EQ(ModeOf(moved), 0600u);
        }
        if (!logBytes.empty()) {
            EXPECT_TRUE(ReadBytes(moved.string() + "-wal") == logBytes) << "the log goes with its store";
        }
        // The new store holds the record of the boards just played.
        const Outcome show = Shell(Game() + " save show" + DataDir());
        // Stops before the parse below, which would throw on output that is not JSON.
        ASSERT_EQ(show.status, 0) << show.out;
        EXPECT_GT(nlohmann::json::parse(show.out).value("score", 0), 0) << show.out;
        EXPECT_FALSE(run.out.find("No display") != std::string::npos);
    }
}

TEST_F(DamagedStore, AZeroByteFileIsAnEmptyStoreNotADamagedOne) {
    fs::create_directories(Data());
    WriteBytes(StoreFile(), "");
    const Outcome show = Shell(Game() + " save show" + DataDir());
    // Status 5 is the answer for no stored record, the same as for a store without the table.
    EXPECT_EQ(show.status, 5) << show.out;
    EXPECT_EQ(ReadBytes(StoreFile()), "") << "save show never writes";
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-wal"));
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-shm"));

    const Outcome run = Play(2);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Summary(run.out).value("boards", 0), 2) << run.out;
    // An empty file is taken as a new store, so no error line is logged and nothing is moved
    // aside.
    EXPECT_EQ(run.out.find("E|"), std::string::npos) << run.out;
    EXPECT_TRUE(FilesStartingWith("preferences.sqlite3.unreadable-").empty());
    EXPECT_EQ(Shell(Game() + " save show" + DataDir()).status, 0);
}

TEST_F(DamagedStore, SaveShowWritesNothingAndTakesAStoreWithoutTheTableForAMissingOne) {
    PlayFirstRun(StoreFile(), Play(1));
    const std::string before = ReadBytes(StoreFile());
    const Outcome show = Shell(Game() + " save show" + DataDir());
    ASSERT_EQ(show.status, 0) << show.out;
    EXPECT_EQ(ReadBytes(StoreFile()), before);
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-wal"));
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-shm"));

    fs::remove(StoreFile());
    sqlite3* db = nullptr;
    sqlite3_open(StoreFile().c_str(), &db);
    // WAL mode is recorded in the file itself, so an ordinary open for reading would create the
    // -wal and -shm files that the checks below rule out.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE other (a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const Outcome noTable = Shell(Game() + " save show" + DataDir());
    EXPECT_EQ(noTable.status, 5) << noTable.out;
    EXPECT_NE(noTable.out.find("No player record is stored"), std::string::npos) << noTable.out;
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-wal"));
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-shm"));
}

TEST_F(DamagedStore, AReadOnlyFolderPlaysOnTheRecordItReadTellsAndKeepsTheStoreAsItWas) {
    // Permission bits do not stop root from writing, so root needs a file system that can be
    // remounted read-only.
    const bool root = ::geteuid() == 0;
    if (root && !MountSmallDisk("4m")) {
        GTEST_SKIP() << "running as root without the right to mount: a read-only folder cannot be made";
    }
    PlayFirstRun(StoreFile(), Play(2));
    const Outcome first = Shell(Game() + " save show" + DataDir());
    // Falls back to -1 when the key is missing, so the next assertion fails instead of comparing
    // against a made-up amount.
    const int storedDiamonds = nlohmann::json::parse(first.out).value("diamond", -1);
    ASSERT_GT(storedDiamonds, 0);
    const std::string before = ReadBytes(StoreFile());
    if (root) {
        // Remounting changes only the flags; the store written by the first run stays in place.
        ASSERT_EQ(::mount("tmpfs", Data().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
        // The folder can still be listed and its files read, but none can be created in it, the
        // store's log included.
        fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec);
    }

    // The bot played, but its record never reached the disk: it says so last and exits 1.
    const Outcome run = Play(2);
    ASSERT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("E|The game ended with its last save failed ("), std::string::npos) << run.out;
    EXPECT_EQ(Summary(run.out).value("boards", 0), 2) << run.out;
    // Starting from an empty record would not prove this; more diamonds than were stored means the
    // old amount was carried on.
    EXPECT_GT(Summary(run.out).value("diamond", 0), storedDiamonds) << "it played on from the record it read";
    EXPECT_NE(run.out.find("E|Progress cannot be saved: "), std::string::npos) << run.out;
    EXPECT_TRUE(ReadBytes(StoreFile()) == before) << "kept byte for byte";
    EXPECT_EQ(Shell(Game() + " save show" + DataDir()).out, first.out);
}

TEST_F(DamagedStore, AFullDiskPlaysOnTellsAndKeepsWhatWasStored) {
    // A tmpfs of its own where the machine allows it, else a limit on file sizes: either way the
    // store's writes are refused.
    const bool smallDisk = MountSmallDisk("1m");
    PlayFirstRun(StoreFile(), Play(1));
    const std::string before = ReadBytes(StoreFile());
    const Outcome first = Shell(Game() + " save show" + DataDir());
    const int storedDiamonds = nlohmann::json::parse(first.out).value("diamond", -1);
    ASSERT_GT(storedDiamonds, 0);
    // The filler is written after the first run, which needs room for its store. cat ends with an
    // error once the disk is full, so its status is not checked.
    if (smallDisk) {
        // Fill every byte left.
        Shell("cat /dev/zero > '" + (Data() / "filler").string() + "'");
    }

    // The file size limit is used only where no small disk could be mounted.
    const Outcome run = Play(2, !smallDisk);
    ASSERT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("E|The game ended with its last save failed ("), std::string::npos) << run.out;
    EXPECT_EQ(Summary(run.out).value("boards", 0), 2) << run.out;
    EXPECT_GT(Summary(run.out).value("diamond", 0), storedDiamonds) << "it played on from the record it read";
    EXPECT_NE(run.out.find("E|Progress cannot be saved: "), std::string::npos) << run.out;
    EXPECT_TRUE(ReadBytes(StoreFile()) == before) << "kept byte for byte";
    if (smallDisk) {
        fs::remove(Data() / "filler");
    }
    // With the folder usable again, the record shown is the one from before the failed saves.
    EXPECT_EQ(Shell(Game() + " save show" + DataDir()).out, first.out);
}

} // namespace

namespace {

TEST_F(DamagedStore, AStartUpErrorIsToldAsWhatItIsNotAsAMissingDisplay) {
    // A file where the data folder should be: the folder cannot be made.
    fs::create_directories(_root);
    // The path exists but is no folder, so creating the data folder fails before any store is
    // opened.
    WriteBytes(Data(), "a file, not a folder");
    // Starts the ordinary game, neither headless nor autoplay, where a start-up failure could be
    // mistaken for a missing display.
    const Outcome run = Shell(Game() + " --frames 5" + DataDir());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(Data().string()), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("No display"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"boards\""), std::string::npos) << "the bot does not play instead\n" << run.out;
}

} // namespace
