/*
 * Checks that a stored player record can be printed without being changed. Each test puts an entry
 * into a store, or leaves it empty, calls SaveShow with two string streams, and compares the
 * return value, the output and the error text. It then looks at the store again, since the entry
 * must stay as it was even where the game would mend or replace it. The last test does the same
 * with a database file on disk.
 */
#include "data/SaveShow.h"

#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <sstream>

using zelvoria::GameDataDto;
using zelvoria::GameDataManager;
using zelvoria::SaveShow;

namespace {

using SaveShowTest = testing_support::GameDataFixture;

} // namespace

TEST_F(SaveShowTest, PrintsTheStoredRecordAsOneLineOfPlainJsonAndWritesNothing) {
    GameDataManager::SetLevelIndex(3);
    GameDataManager::SetDiamond(41);
    const std::string stored = StoredText();
    const int writes = _store.GetWriteCount();

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SaveShow(_store, out, err), 0);
    EXPECT_EQ(out.str(), GameDataManager::GetGameData().ToJson() + "\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(StoredText(), stored);
    EXPECT_EQ(_store.GetWriteCount(), writes);
}

TEST_F(SaveShowTest, PrintsAPlainFormEntryAsItReads) {
    _store.SetString("gameData", "{\"life\":2,\"star\":5}");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SaveShow(_store, out, err), 0);
    // Members missing from the entry are printed with their defaults. The entry itself stays in
    // its short plain form and is not turned into an envelope.
    GameDataDto expected;
    expected.life = 2;
    expected.star = 5;
    EXPECT_EQ(out.str(), expected.ToJson() + "\n");
    EXPECT_EQ(StoredText(), "{\"life\":2,\"star\":5}");
}

TEST_F(SaveShowTest, WithoutAnEntrySaysSoOnStandardErrorAndStoresNothing) {
    std::ostringstream out;
    std::ostringstream err;
    // 5 means that there is no entry, as opposed to 3 for one that cannot be opened.
    EXPECT_EQ(SaveShow(_store, out, err), 5);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("No player record is stored"), std::string::npos) << err.str();
    EXPECT_FALSE(_store.HasKey("gameData"));
    EXPECT_EQ(_store.GetWriteCount(), 0);
}

TEST_F(SaveShowTest, WhatTheGameWouldMendIsPrintedMendedAndTold) {
    _store.SetString("gameData", "{\"life\":2,\"diamond\":-40,\"darkMode\":\"yes\"}");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SaveShow(_store, out, err), 0);
    // The negative diamond count and the text in place of a boolean both fall back to their
    // defaults, while the valid life is kept. Each mended member is named on the error stream.
    GameDataDto expected;
    expected.life = 2;
    EXPECT_EQ(out.str(), expected.ToJson() + "\n");
    EXPECT_NE(err.str().find("\"diamond\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"darkMode\""), std::string::npos) << err.str();
    EXPECT_EQ(StoredText(), "{\"life\":2,\"diamond\":-40,\"darkMode\":\"yes\"}");
}

TEST_F(SaveShowTest, AnEntryThatCannotBeOpenedIsReportedAndLeftUntouched) {
    // The key has three bytes where AES-256 needs 32, so this envelope cannot be deciphered.
    const std::string bad = "{\"key\":[1,2,3],\"gameDataDto\":\"AAAA\"}";
    _store.SetString("gameData", bad);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SaveShow(_store, out, err), 3);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot be opened"), std::string::npos) << err.str();
    EXPECT_EQ(StoredText(), bad);
    EXPECT_TRUE(_store.GetKeptCopies().empty());
}

TEST_F(SaveShowTest, LooksIntoAStoreOnDiskWithoutCreatingOne) {
    testing_support::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "zelvoria" / "preferences.sqlite3";
    std::ostringstream out;
    std::ostringstream err;
    {
        // Opened read-only on a path that does not exist, the store counts as empty, and not even
        // its folder may appear.
        const platform::SqlitePreferencesStore look(file, platform::SqlitePreferencesStore::Access::ReadOnly);
        EXPECT_EQ(SaveShow(look, out, err), 5);
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    {
        platform::SqlitePreferencesStore store(file);
        GameDataManager::Configure(store, _clock);
        GameDataManager::SetStar(9);
        // Lets go of the local store before the block destroys it.
        GameDataManager::Configure(_store, _clock);
    }
    // Empties the stream, so that the check below sees only the second call's output.
    out.str("");
    const platform::SqlitePreferencesStore look(file, platform::SqlitePreferencesStore::Access::ReadOnly);
    EXPECT_EQ(SaveShow(look, out, err), 0);
    EXPECT_NE(out.str().find("\"star\":9"), std::string::npos) << out.str();
}
