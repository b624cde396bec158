// What every preferences store promises, run against each implementation.

#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::IPreferencesStore;
using platform::MemoryPreferencesStore;
using platform::SqlitePreferencesStore;
using testing_support::TempFolder;

namespace {

// One implementation under test: the name becomes part of the test's name, and make builds a
// store, inside the given folder if it needs one.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IPreferencesStore>(const TempFolder&)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, the
// struct would be shown as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

const StoreKind kStoreKinds[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<MemoryPreferencesStore>(); }},
    {"Sqlite",
     [](const TempFolder& temp) {
         // The test does not create the "data" folder, so the store has to do it.
         return std::make_unique<SqlitePreferencesStore>(temp.Path() / "data" / "preferences.sqlite3");
     }},
};

class PreferencesStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Members are built in order and destroyed in reverse, so the folder exists before make runs
    // and outlives the store that has files in it.
    TempFolder _temp;
    std::unique_ptr<IPreferencesStore> _store = GetParam().make(_temp);
};

} // namespace

TEST_P(PreferencesStoreContract, MissingKeyHasNoEntry) {
    EXPECT_FALSE(_store->HasKey("gameData"));
    EXPECT_EQ(_store->GetString("gameData"), std::nullopt);
}

TEST_P(PreferencesStoreContract, WrittenTextReadsBackExactlyAndIsReplacedByTheNextWrite) {
    // All go to one key, so each text must fully replace the one before. The empty text comes
    // first and must still count as an entry. The explicit length 13 keeps the zero byte and the
    // "zero" after it: 8 + 1 + 4.
    const std::string texts[] = {
        "",
        "{\"key\":[1,2,3],\"gameDataDto\":\"AAAA\"}",
        "quotes ' \" and '); DROP TABLE preferences; --",
        "UTF-8: Zelvoria \xC3\xA9\xE2\x9C\x93 \xF0\x9F\x92\x8E",
        std::string("embedded\0zero", 13),
        std::string(100000, 'x'),
    };
    for (const std::string& text : texts) {
        // Cut to 40 characters so that the text of 100,000 does not flood a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        _store->SetString("gameData", text);
        EXPECT_TRUE(_store->HasKey("gameData"));
        EXPECT_EQ(_store->GetString("gameData"), text);
    }
}

TEST_P(PreferencesStoreContract, KeysAreSeparateAndExact) {
    _store->SetString("gameData", "one");
    _store->SetString("gamedata", "two");
    EXPECT_EQ(_store->GetString("gameData"), "one");
    EXPECT_EQ(_store->GetString("gamedata"), "two");
    // A trailing space must not be trimmed, and "%", which matches anything in an SQL LIKE, must
    // be compared as a plain character.
    EXPECT_FALSE(_store->HasKey("gameData "));
    EXPECT_FALSE(_store->HasKey("%"));
}

TEST_P(PreferencesStoreContract, UnreadableCopiesNeverReplaceEachOther) {
    const std::string first = _store->KeepUnreadableCopy("gameData", "first text", "20261222T190305");
    const std::string second = _store->KeepUnreadableCopy("gameData", "second text", "20261222T190305");
    const std::string other = _store->KeepUnreadableCopy("gameData", "third", "20261222T190306");
    EXPECT_NE(first, second);
    // Only the end is compared, since a store may put a folder in front of the name. The second
    // copy has the same key and stamp, so it gets "-2" before the extension.
    EXPECT_TRUE(first.ends_with("gameData.unreadable-20261222T190305.txt")) << first;
    EXPECT_TRUE(second.ends_with("gameData.unreadable-20261222T190305-2.txt")) << second;
    EXPECT_TRUE(other.ends_with("gameData.unreadable-20261222T190306.txt")) << other;
}

TEST_P(PreferencesStoreContract, AKeyCannotSteerACopyOutOfItsPlace) {
    const std::filesystem::path kept = _store->KeepUnreadableCopy("../../etc/passwd", "x", "../stamp");
    // Dots and slashes each become an underscore: the six characters of "../../" give six, and the
    // "../" of the stamp gives three.
    EXPECT_EQ(kept.filename(), "______etc_passwd.unreadable-___stamp.txt");
}

// The last argument names the instances, giving for example
// Stores/PreferencesStoreContract.MissingKeyHasNoEntry/Sqlite instead of a number at the end.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& param) { return param.param.name; });
