// The command line as players and the product owner use it: the built binary, run in a folder of
// the test's own.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/CaseName.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Zelvoria() fills both members on each run. The tests compare status with the game's exit codes:
// 0 for success, 1 for a data folder that cannot be read, 2 for a bad command line, 3 for a record
// that cannot be opened, 5 for no record.
struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the game binary with `arguments` (already quoted); standard error is folded into `out`.
RunResult Zelvoria(const std::string& arguments) {
    // A shell parses this string, so quotes within the arguments count. Unlike
    // ZelvoriaProcessTest::Binary(), this runs the build's own binary and does not look at the
    // ZELVORIA_BINARY variable.
    const std::string command = std::string(ZELVORIA_BINARY_DIR) + "/zelvoria " + arguments + " 2>&1";
    const zelvoria::testing::ShellRun shell = zelvoria::testing::RunShell(command);
    return {shell.status, shell.out};
}

// Each test has a temporary folder of its own, and the game runs as a separate process, so test
// and game share state only through the files in Data().
class ZelvoriaCommand : public ::testing::Test {
protected:
    // The game makes the data folder itself, so its mode is the game's own.
    [[nodiscard]] fs::path Data() const { return folder / "data"; }
    // Must stay the file name the game uses: the checks that a run left no store look for this
    // path, and would pass after any run if the names differed.
    [[nodiscard]] fs::path Store() const { return Data() / "preferences.sqlite3"; }
    // The single quotes keep a path with spaces one argument to the shell.
    [[nodiscard]] std::string DataDir() const { return "--data-dir '" + Data().string() + "'"; }

    // Every (key, value) of the store, read straight from the SQLite file.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> Entries() const {
        // Goes by SQLite alone, without the game's store class or its table name: it lists the
        // tables from sqlite_master, then reads the rows of each. A store that is missing or
        // cannot be opened gives an empty list.
        std::vector<std::pair<std::string, std::string>> entries;
        sqlite3* db = nullptr;
        // Read-only without the create flag, so looking at a missing store does not make one.
        // SQLite can hand back a handle even when opening fails, hence the close on that path too.
        if (sqlite3_open_v2(Store().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return entries;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &statement, nullptr) ==
            SQLITE_OK) {
            // The names are copied out first, because SQLite's text pointers end with the
            // statement and the same statement variable then serves each table's query.
            std::vector<std::string> tables;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
            sqlite3_finalize(statement);
            for (const std::string& table : tables) {
                // SQL cannot bind a table name as a parameter, so it is quoted into the text.
                const std::string query = "SELECT * FROM \"" + table + "\"";
                if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                    while (sqlite3_step(statement) == SQLITE_ROW) {
                        // The first column is taken as the key and the second as the value,
                        // whatever they are called.
                        entries.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
                    }
                    sqlite3_finalize(statement);
                }
            }
        }
        sqlite3_close(db);
        return entries;
    }

    // Stores the text as it stands, with no envelope, to set up a record for the game to find. It
    // makes the data folder itself, so a test of the folder's mode must not call it first.
    void Write(const std::string& text) {
        fs::create_directories(Data());
        platform::SqlitePreferencesStore store(Store());
        store.SetString("gameData", text);
    }

    testing_support::TempFolder temp;
    // Declared after temp because members are initialised in order of declaration.
    const fs::path folder = temp.Path();
};

// Deciphers an envelope the way any AES tool would: the stored key, a zero IV, CBC, PKCS#7.
std::string OpenEnvelope(const std::string& envelopeText) {
    // Expects {"key":[32 numbers],"gameDataDto":"base64"}. A missing field makes at() throw, which
    // fails the test.
    const nlohmann::json envelope = nlohmann::json::parse(envelopeText);
    std::vector<unsigned char> key;
    for (const auto& number : envelope.at("key")) {
        key.push_back(number.get<unsigned char>());
    }
    EXPECT_EQ(key.size(), 32u);
    const std::vector<std::uint8_t> cipher =
        platform::Crypto::Base64Decode(envelope.at("gameDataDto").get<std::string>());
    std::array<unsigned char, 16> iv{};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // OpenSSL asks for up to one block of 16 bytes beyond the input's length when deciphering.
    std::vector<unsigned char> plain(cipher.size() + 16);
    int length = 0;
    int tail = 0;
    EXPECT_EQ(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
    EXPECT_EQ(EVP_DecryptUpdate(ctx.get(), plain.data(), &length, cipher.data(), static_cast<int>(cipher.size())), 1);
    // The last block is held back until here, where its padding is checked and removed. With 32
    // bytes of cipher text and 5 of padding, length is 16 and tail 11, so the text has 27 bytes.
    EXPECT_EQ(EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &tail), 1);
    return {reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(length + tail)};
}

// Compared as text, so field order and spacing count as well as values; a field added to the
// record must be added here in its place.
constexpr const char* kFreshRecordAfterStart =
    R"({"levelIndex":0,"lastUnlockedLevelIndex":0,"life":0,"diamond":0,"star":0,"score":0,"highestScore":0,)"
    R"("musicMuted":false,"soundMuted":false,"darkMode":false,"allAdsRemoved":false,"allLevelsUnlocked":false,)"
    R"("levelSizeHalvedRefactorCompleted":true,"allAdsRemovedFor24Hours":false,"removeAdsFor24HoursWatchCounter":0,)"
    R"("removeAdsFor24HoursStartTime":""})";

TEST_F(ZelvoriaCommand, AHeadlessRunStoresOneEnvelopeThatAStandardAesToolOpens) {
    const RunResult run = Zelvoria("--headless --frames 10 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "gameData");
    EXPECT_EQ(OpenEnvelope(entries[0].second), kFreshRecordAfterStart);
    // The mask leaves out the set-id and sticky bits; the rest must be exactly 0700 for the folder
    // and 0600 for the store.
    EXPECT_EQ(fs::status(Data()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(Store()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ZelvoriaCommand, SaveShowPrintsTheRecordAndChangesNothing) {
    // No store yet: it says there is no record (exit 5) and creates nothing.
    RunResult run = Zelvoria("save show " + DataDir());
    ASSERT_EQ(run.status, 5) << run.out;
    EXPECT_NE(run.out.find("No player record is stored"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(R"({"levelIndex")"), std::string::npos) << run.out;
    // Has to come before the headless run below, which creates the store.
    EXPECT_FALSE(fs::exists(Store()));

    ASSERT_EQ(Zelvoria("--headless --frames 5 " + DataDir()).status, 0);
    const auto before = Entries();
    run = Zelvoria("save show " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    // Standard error is in this output too, so the command may print nothing besides the record
    // and its newline.
    EXPECT_EQ(run.out, std::string(kFreshRecordAfterStart) + "\n");
    EXPECT_EQ(Entries(), before);
}

TEST_F(ZelvoriaCommand, SaveShowExits1WhenTheDataFolderCannotBeRead) {
    // A folder in the way of the path (a file where a folder should be), and as a user the
    // system holds to the rights (not root) a folder they may not enter.
    std::ofstream(folder / "a-file") << "not a folder\n";
    std::vector<std::pair<std::string, fs::path>> cases = {{"a file in the path", folder / "a-file" / "data"}};
    const fs::path shut = folder / "shut";
    if (::geteuid() != 0) {
        fs::create_directories(shut / "data");
        fs::permissions(shut, fs::perms::none);
        cases.emplace_back("a folder that may not be entered", shut / "data");
    }
    for (const auto& [name, place] : cases) {
        const RunResult run = Zelvoria("save show --data-dir '" + place.string() + "'");
        EXPECT_EQ(run.status, 1) << name << "\n" << run.out;
        EXPECT_NE(run.out.find("zelvoria: the player record cannot be read: "), std::string::npos) << run.out;
    }
    // Gives the rights back so that the folder can be cleared away. The loop uses EXPECT rather
    // than ASSERT, since an ASSERT would return before this.
    if (fs::exists(shut)) {
        fs::permissions(shut, fs::perms::owner_all);
    }
}

TEST_F(ZelvoriaCommand, AnEntryThatCannotBeOpenedIsKeptAndTheGameGoesOn) {
    // Valid JSON in the envelope's shape, but with a key of 3 numbers and text that is not base64.
    const std::string broken = R"({"key":[1,2,3],"gameDataDto":"not base64!"})";
    Write(broken);

    const RunResult show = Zelvoria("save show " + DataDir());
    EXPECT_EQ(show.status, 3) << show.out;
    EXPECT_EQ(Entries().at(0).second, broken);

    const RunResult game = Zelvoria("--headless --frames 10 " + DataDir());
    ASSERT_EQ(game.status, 0) << game.out;
    std::vector<fs::path> kept;
    for (const auto& file : fs::directory_iterator(Data())) {
        // A match at position 0 means the name starts with this; what follows the hyphen is left
        // open.
        if (file.path().filename().string().rfind("gameData.unreadable-", 0) == 0) {
            kept.push_back(file.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), broken);
    EXPECT_NE(game.out.find("E|"), std::string::npos);
    EXPECT_NE(game.out.find(kept[0].filename().string()), std::string::npos) << game.out;
    EXPECT_EQ(OpenEnvelope(Entries().at(0).second), kFreshRecordAfterStart);
}

TEST_F(ZelvoriaCommand, AnEarlierVersionsPlainRecordIsConvertedAtStart) {
    // Written by a version with fewer fields and levels twice as large.
    Write(R"({"levelIndex":2,"lastUnlockedLevelIndex":3,"life":2,"diamond":17})");
    const RunResult run = Zelvoria("--headless --frames 10 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json record = nlohmann::json::parse(OpenEnvelope(Entries().at(0).second));
    // Levels are now half as long, so an index doubles: 2 becomes 4, and 3 becomes 6. Life and
    // diamonds carry over, and fields the old record lacked get their defaults.
    EXPECT_EQ(record.at("levelIndex"), 4);
    EXPECT_EQ(record.at("lastUnlockedLevelIndex"), 6);
    EXPECT_EQ(record.at("life"), 2);
    EXPECT_EQ(record.at("diamond"), 17);
    EXPECT_EQ(record.at("star"), 0);
    EXPECT_EQ(record.at("removeAdsFor24HoursStartTime"), "");
    // Stored as true, as in a fresh record; the old record had no such field.
    EXPECT_EQ(record.at("levelSizeHalvedRefactorCompleted"), true);
}

struct BadCommandLine {
    const char* arguments;
};

class ZelvoriaRefuses : public ZelvoriaCommand, public ::testing::WithParamInterface<BadCommandLine> {};

// Each row runs in a fresh folder, so the missing store shows that the refusal came before
// anything was saved.
TEST_P(ZelvoriaRefuses, BadOptionsWithAMessageAndStatus2) {
    const RunResult run = Zelvoria(std::string(GetParam().arguments) + " " + DataDir());
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_FALSE(run.out.empty());
    EXPECT_FALSE(fs::exists(Store()));
}

// The test names are made from the arguments, so each row must give a different name. The last row
// pairs an option the game accepts with a command that does not take it.
INSTANTIATE_TEST_SUITE_P(
    Options, ZelvoriaRefuses,
    ::testing::Values(BadCommandLine{"--bogus"}, BadCommandLine{"--headless --frames 0"},
                      BadCommandLine{"--headless --frames ten"}, BadCommandLine{"--headless --window 540"},
                      BadCommandLine{"--headless --window 5x5"}, BadCommandLine{"--headless --platform symbian"},
                      BadCommandLine{"--headless --ads lots"}, BadCommandLine{"save"},
                      BadCommandLine{"save show --frames 3"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& row) { return testing_support::CaseName(row.param.arguments); });

TEST(ZelvoriaHelp, ListsEveryOption) {
    const RunResult run = Zelvoria("--help");
    EXPECT_EQ(run.status, 0);
    // A list kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--data-dir", "--dev", "--window", "--headless", "--frames", "--seed", "--platform",
                               "--ads", "--screenshot", "save", "tour", "content", "layout"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
