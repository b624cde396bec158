// The saved form of the player record: first run, the envelope, the plain form of earlier
// versions, and entries that cannot be opened.

#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>

using engine::LogCapture;
using engine::LogLevel;
using platform::Crypto;
using testing_support::DecipherWithOpenSsl;
using zelvoria::GameDataDto;
using zelvoria::GameDataManager;

namespace {

using GameDataEnvelope = testing_support::GameDataFixture;

// Exercises how GameDataManager reads and writes the "gameData" entry: a JSON envelope holding an
// AES key and the record enciphered with it. The helpers build envelopes, sound or damaged on
// purpose; a test puts such a text in a store, and the first getter after a restart loads it. What
// the manager writes is opened again through OpenSSL, so an error shared by the game's own sealing
// and opening would still show. Manager state outlives a single store, so tests that configure a
// store of their own point the manager back at the fixture's before they end.
std::string EnvelopeText(const std::vector<int>& key, const std::string& gameDataDto) {
    // The ordered kind keeps members as inserted, so "key" comes before "gameDataDto" as in a real
    // envelope; a plain nlohmann::json would sort them by name.
    nlohmann::ordered_json json;
    json["key"] = key;
    json["gameDataDto"] = gameDataDto;
    return json.dump();
}

// One value repeated; a size other than 32 gives a key that AES-256 cannot use.
std::vector<int> KeyOf(std::uint8_t fill, std::size_t size = 32) { return std::vector<int>(size, fill); }

// Takes an int so that values outside a byte, such as 256 and -1, can be written into the JSON.
std::vector<int> WithByte(int first) {
    std::vector<int> key = KeyOf(1);
    key[0] = first;
    return key;
}

// Enciphers a text the way the manager does, for use as the "gameDataDto" member. The key passed
// here may differ from the one put in the envelope, which is how the wrong-key case is made.
std::string Sealed(const std::vector<int>& key, const std::string& plain) {
    Crypto::Bytes keyBytes(key.begin(), key.end());
    // The envelope has no member for an IV, so both sides must agree on sixteen zero bytes.
    const Crypto::Bytes iv(16, 0);
    return Crypto::Base64Encode(Crypto::EncryptAes256Cbc(keyBytes, iv, Crypto::Bytes(plain.begin(), plain.end())));
}

bool AnyLineContains(const LogCapture& capture, std::string_view text) {
    for (const auto& line : capture.Lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(GameDataEnvelope, FirstRunStoresTheNewRecordAtOnceAndTheNextRunOpensIt) {
    LogCapture capture;
    ASSERT_FALSE(_store.HasKey("gameData"));
    // The first getter does the loading; with no entry in the store it creates the default record
    // and saves it, which is the one write counted next.
    EXPECT_EQ(GameDataManager::GetLife(), 0);
    EXPECT_EQ(_store.GetWriteCount(), 1);
    EXPECT_EQ(DecipherWithOpenSsl(StoredText()), GameDataDto{}.ToJson());

    const std::string stored = StoredText();
    Restart();
    EXPECT_EQ(GameDataManager::GetGameData(), GameDataDto{});
    // Each save draws a new key, so even saving the same record again would change this text.
    EXPECT_EQ(StoredText(), stored) << "opening an envelope writes nothing back";
    EXPECT_EQ(_store.GetWriteCount(), 1);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GameDataEnvelope, EnvelopeIsTwoMembersAKeyOf32NumbersAndBase64OfWholeBlocks) {
    GameDataManager::SetDiamond(7);
    const std::string stored = StoredText();
    EXPECT_EQ(stored.find_first_of(" \n\t"), std::string::npos) << "compact JSON";

    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(stored);
    ASSERT_TRUE(json.is_object());
    ASSERT_EQ(json.size(), 2u);
    // Parsed as ordered_json, so begin() is the member written first and the order in the text is
    // really checked.
    EXPECT_EQ(json.begin().key(), "key");
    EXPECT_EQ(std::next(json.begin()).key(), "gameDataDto");
    ASSERT_TRUE(json["key"].is_array());
    ASSERT_EQ(json["key"].size(), 32u);
    for (const auto& byte : json["key"]) {
        ASSERT_TRUE(byte.is_number_unsigned());
        EXPECT_LE(byte.get<unsigned>(), 255u);
    }
    ASSERT_TRUE(json["gameDataDto"].is_string());
    const Crypto::Bytes cipher = Crypto::Base64Decode(json["gameDataDto"].get<std::string>());
    EXPECT_FALSE(cipher.empty());
    // CBC with padding gives a whole number of 16-byte blocks, and at least one even for a short
    // text.
    EXPECT_EQ(cipher.size() % 16, 0u);
}

TEST_F(GameDataEnvelope, AStandardAesToolOpensTheEnvelopeWithTheStoredKeyAndZeroIv) {
    GameDataManager::SetLevelIndex(4);
    GameDataManager::SetLife(3);
    GameDataManager::SetScore(250);
    GameDataManager::SetDarkMode(true);
    GameDataDto expected;
    expected.levelIndex = 4;
    // SetLevelIndex(4) also raises the last unlocked level from 0 to 4, just as SetScore(250)
    // raises the highest score.
    expected.lastUnlockedLevelIndex = 4;
    expected.life = 3;
    expected.score = 250;
    expected.highestScore = 250;
    expected.darkMode = true;
    // Compared as text, so the names, order and formatting of the members count as well as their
    // values.
    EXPECT_EQ(DecipherWithOpenSsl(StoredText()), expected.ToJson());
}

TEST_F(GameDataEnvelope, TwoSavesOfTheSameRecordDifferCompletelyAndBothOpen) {
    GameDataManager::SetLife(3);
    const std::string first = StoredText();
    // Setting the value it already has still saves, which gives a second envelope of an equal
    // record.
    GameDataManager::SetLife(3);
    const std::string second = StoredText();

    const auto a = nlohmann::json::parse(first);
    const auto b = nlohmann::json::parse(second);
    // The IV is fixed, so a fresh key for each save is what makes the two cipher texts differ.
    EXPECT_NE(a["key"], b["key"]);
    EXPECT_NE(a["gameDataDto"], b["gameDataDto"]);
    EXPECT_EQ(DecipherWithOpenSsl(first), DecipherWithOpenSsl(second));

    for (const std::string& text : {first, second}) {
        platform::MemoryPreferencesStore other;
        other.SetString("gameData", text);
        // PeekGameData reads from the store it is given, so each text is opened apart from the
        // record the manager holds.
        EXPECT_EQ(GameDataManager::PeekGameData(other).value().life, 3);
    }
}

TEST_F(GameDataEnvelope, PlainFormOfAnEarlierVersionLoadsAndStaysUntilTheFirstSetter) {
    // Written by a version that had neither the migration flag nor the remove-ads members.
    const std::string plain = "{\"levelIndex\":3,\"lastUnlockedLevelIndex\":5,\"life\":2,\"diamond\":40,"
                              "\"star\":1,\"score\":90,\"highestScore\":300,\"musicMuted\":true,"
                              "\"soundMuted\":false,\"darkMode\":true,\"allAdsRemoved\":false}";
    _store.SetString("gameData", plain);
    // Counted after the test's own SetString, so that a write by the manager alone would change
    // it.
    const int writesBefore = _store.GetWriteCount();

    const GameDataDto& loaded = GameDataManager::GetGameData();
    EXPECT_EQ(loaded.levelIndex, 3);
    EXPECT_EQ(loaded.lastUnlockedLevelIndex, 5);
    EXPECT_EQ(loaded.diamond, 40);
    EXPECT_EQ(loaded.highestScore, 300);
    EXPECT_TRUE(loaded.musicMuted);
    // The members missing from the old text take their default values.
    EXPECT_FALSE(loaded.levelSizeHalvedRefactorCompleted);
    EXPECT_EQ(loaded.removeAdsFor24HoursWatchCounter, 0);
    EXPECT_EQ(loaded.removeAdsFor24HoursStartTime, "");
    EXPECT_TRUE(GameDataManager::IsDarkMode());
    // Loaded a second time to show that reading does not convert the entry; the text and the write
    // count must both be unchanged.
    Restart();
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    EXPECT_EQ(StoredText(), plain);
    EXPECT_EQ(_store.GetWriteCount(), writesBefore);

    // The first save after loading writes the whole record as an envelope, not just the changed
    // member.
    GameDataManager::SetStar(6);
    const std::string stored = StoredText();
    EXPECT_NE(stored.find("\"key\""), std::string::npos);
    // Built from the same old text, so members it lacks have their defaults here too.
    GameDataDto expected = GameDataDto::FromJson(plain);
    expected.star = 6;
    EXPECT_EQ(DecipherWithOpenSsl(stored), expected.ToJson());
    Restart();
    EXPECT_EQ(GameDataManager::GetGameData(), expected);
}

TEST_F(GameDataEnvelope, DecipheredTextMayStartWithAByteOrderMark) {
    GameDataDto record;
    record.diamond = 12;
    // EF BB BF is the UTF-8 byte order mark, sealed in front of the JSON so that it appears only
    // after deciphering.
    _store.SetString("gameData", EnvelopeText(KeyOf(0x5A), Sealed(KeyOf(0x5A), "\xEF\xBB\xBF" + record.ToJson())));
    EXPECT_EQ(GameDataManager::GetDiamond(), 12);
}

// Runs one damaged entry after another through the same steps: load, keep a copy, log once, store
// a new record, and open that record on the next start.
TEST_F(GameDataEnvelope, AnUnreadableEntryIsKeptAsideLoggedAndReplacedByANewRecord) {
    GameDataDto lives;
    lives.life = 3;
    // The cases fail at different stages. The array and the "note" case contain the member names
    // without being an envelope, so finding the names in the text is not enough. The 31- and
    // 33-byte keys accompany a cipher text made with a proper 32-byte key, leaving the length as
    // the fault. "AAAA" is valid Base64 but decodes to three bytes, not a multiple of 16. The last
    // case deciphers cleanly and fails only when its text is read as JSON.
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"envelope cut short", "{\"key\":[1,2,3],\"gameDataDto\":"},
        {"plain form cut short", "{\"levelIndex\":3,"},
        {"empty entry", ""},
        {"array with both names", "[\"key\",\"gameDataDto\"]"},
        {"key of 31 bytes", EnvelopeText(KeyOf(7, 31), Sealed(KeyOf(7), lives.ToJson()))},
        {"key of 33 bytes", EnvelopeText(KeyOf(7, 33), Sealed(KeyOf(7), lives.ToJson()))},
        {"key byte above 255", EnvelopeText(WithByte(256), Sealed(KeyOf(1), lives.ToJson()))},
        {"key byte below 0", EnvelopeText(WithByte(-1), Sealed(KeyOf(1), lives.ToJson()))},
        {"key as a text", "{\"key\":\"0123456789abcdef0123456789abcdef\",\"gameDataDto\":\"AAAA\"}"},
        {"no cipher text member", "{\"key\":" + nlohmann::json(KeyOf(1)).dump() + ",\"note\":\"gameDataDto\"}"},
        {"cipher text not Base64", EnvelopeText(KeyOf(7), "not base64!")},
        {"cipher text not whole blocks", EnvelopeText(KeyOf(7), "AAAA")},
        {"wrong key", EnvelopeText(KeyOf(0x22), Sealed(KeyOf(0x11), lives.ToJson()))},
        {"deciphers to no JSON", EnvelopeText(KeyOf(7), Sealed(KeyOf(7), "hello, not a record"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so the kept copies are counted from zero.
        platform::MemoryPreferencesStore store;
        store.SetString("gameData", c.text);
        GameDataManager::Configure(store, _clock);
        // Drops the record of the case before; without it the getter below would answer from
        // memory and not read this store.
        Restart();
        LogCapture capture;

        EXPECT_EQ(GameDataManager::GetGameData(), GameDataDto{});
        ASSERT_EQ(store.GetKeptCopies().size(), 1u);
        // The name carries the fixture clock's local time, 2026-12-22 19:03:05.
        EXPECT_EQ(store.GetKeptCopies()[0].name, "gameData.unreadable-20261222T190305.txt");
        EXPECT_EQ(store.GetKeptCopies()[0].text, c.text);
        EXPECT_TRUE(AnyLineContains(capture, "gameData.unreadable-20261222T190305.txt"));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
        // A very short text could turn up in a log line by chance, so only longer ones are looked
        // for.
        if (c.text.size() > 8) {
            EXPECT_FALSE(AnyLineContains(capture, c.text)) << "the entry itself is never logged";
        }
        // The new record is stored and opens on the next run without another complaint.
        EXPECT_EQ(DecipherWithOpenSsl(store.GetString("gameData").value()), GameDataDto{}.ToJson());
        GameDataManager::SetLife(3);
        Restart();
        EXPECT_EQ(GameDataManager::GetLife(), 3);
        EXPECT_EQ(store.GetKeptCopies().size(), 1u);
        // The same capture spans the restart, so one line in total means that the second load
        // logged nothing.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    // The loop's stores are gone by now, and TearDown still works on the manager.
    GameDataManager::Configure(_store, _clock);
}

TEST_F(GameDataEnvelope, UnreadableEntriesOfLaterRunsAreKeptBesideEarlierOnes) {
    _store.SetString("gameData", "first bad entry");
    (void)GameDataManager::GetGameData();
    // Replaces the new record that the first load stored, so the restart meets a second unreadable
    // entry.
    _store.SetString("gameData", "second bad entry");
    Restart();
    (void)GameDataManager::GetGameData();
    ASSERT_EQ(_store.GetKeptCopies().size(), 2u);
    EXPECT_EQ(_store.GetKeptCopies()[0].text, "first bad entry");
    EXPECT_EQ(_store.GetKeptCopies()[1].text, "second bad entry");
    // The clock has not moved, so both copies carry the same second and their names must differ in
    // some other way.
    EXPECT_NE(_store.GetKeptCopies()[0].name, _store.GetKeptCopies()[1].name);
}

TEST_F(GameDataEnvelope, OnDiskTheUnreadableEntryIsAPrivateFileBesideTheStore) {
    testing_support::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "zelvoria" / "preferences.sqlite3";
    const std::string bad = EnvelopeText(KeyOf(9), "!!not base64!!");
    {
        // The inner scope closes this store, so the entry below is read from the database file and
        // not from a live object.
        platform::SqlitePreferencesStore store(file);
        store.SetString("gameData", bad);
    }
    platform::SqlitePreferencesStore store(file);
    GameDataManager::Configure(store, _clock);
    LogCapture capture;

    EXPECT_EQ(GameDataManager::GetDiamond(), 0);
    const std::filesystem::path kept = temp.Path() / "zelvoria" / "gameData.unreadable-20261222T190305.txt";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), bad);
    // Octal 0600: the owner may read and write, and nobody else has access.
    EXPECT_EQ(testing_support::ModeOf(kept), 0600u);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    // On disk the log gives the full path, so the copy can be found.
    EXPECT_NE(capture.Lines()[0].text.find(kept.string()), std::string::npos) << capture.Lines()[0].text;
    EXPECT_EQ(DecipherWithOpenSsl(store.GetString("gameData").value()), GameDataDto{}.ToJson());
    // The local store is destroyed when the test body ends, before TearDown runs.
    GameDataManager::Configure(_store, _clock);
}

// The unreadable text may be the player's only copy, so a failure to set it aside must also hold
// back every later save in that run.
TEST_F(GameDataEnvelope, WhenTheEntryCannotBeKeptAsideItIsNotOverwritten) {
    _store.SetString("gameData", "precious but unreadable");
    _store.SetFailKeeping(true);
    LogCapture capture;

    EXPECT_EQ(GameDataManager::GetLife(), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    // Changes the record in memory only; the old text must still be in the store afterwards.
    GameDataManager::SetLife(3);
    EXPECT_EQ(GameDataManager::GetLife(), 3) << "the game goes on in memory";
    EXPECT_EQ(StoredText(), "precious but unreadable");

    // Once keeping works again, the next start keeps it and moves on.
    _store.SetFailKeeping(false);
    Restart();
    // The 3 set above was not stored, so this start begins with a new record.
    EXPECT_EQ(GameDataManager::GetLife(), 0);
    ASSERT_EQ(_store.GetKeptCopies().size(), 1u);
    EXPECT_EQ(_store.GetKeptCopies()[0].text, "precious but unreadable");
}

TEST_F(GameDataEnvelope, AFailedWriteIsLoggedAndTheGameGoesOnWithTheChange) {
    // Saved while writes still work; this is the value the restart at the end must find.
    GameDataManager::SetLife(2);
    _store.SetFailWrites(true);
    LogCapture capture;
    GameDataManager::SetLife(3);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Lines()[0].text.starts_with("Progress cannot be saved: ")) << capture.Lines()[0].text;
    _store.SetFailWrites(false);
    Restart();
    // The failed save left the earlier entry whole, and the 3 was lost with the memory.
    EXPECT_EQ(GameDataManager::GetLife(), 2);
}
