/*
 * Pins down how the player record is turned into JSON text and back. Writing has one exact compact
 * form with a fixed member order, while reading accepts far more: missing, unknown and reordered
 * members pass, and a bad member is mended alone. Text that is no JSON object at all is refused
 * with GameDataUnreadableError. The optional GameDataMendings argument collects one line for each
 * mended member in these cases, and its memberReset flag tells a value that was thrown away from a
 * count that was only moved into range.
 */
#include "data/GameDataDto.h"

#include "data/GameDataUnreadableError.h"

#include <gtest/gtest.h>

using zelvoria::GameDataDto;
using zelvoria::GameDataMendings;
using zelvoria::GameDataUnreadableError;

namespace {

// The order of the members is part of the expectation, because the text is compared as a whole. A
// new or moved member changes this string too.
const char* const kNewRecordJson =
    "{\"levelIndex\":0,\"lastUnlockedLevelIndex\":0,\"life\":0,\"diamond\":0,\"star\":0,\"score\":0,"
    "\"highestScore\":0,\"musicMuted\":false,\"soundMuted\":false,\"darkMode\":false,\"allAdsRemoved\":false,"
    "\"allLevelsUnlocked\":false,\"levelSizeHalvedRefactorCompleted\":false,\"allAdsRemovedFor24Hours\":"
    "false,"
    "\"removeAdsFor24HoursWatchCounter\":0,\"removeAdsFor24HoursStartTime\":\"\"}";

// The numbers all differ, so two number members swapped in writing or reading would show. The
// score is the largest 32-bit signed value, which has to survive the round trip unchanged.
GameDataDto EveryFieldSet() {
    GameDataDto dto;
    dto.levelIndex = 4;
    dto.lastUnlockedLevelIndex = 6;
    dto.life = 3;
    dto.diamond = 120;
    dto.star = 2;
    dto.score = 2147483647;
    dto.highestScore = 99;
    dto.musicMuted = true;
    dto.soundMuted = false;
    dto.darkMode = true;
    dto.allAdsRemoved = false;
    dto.allLevelsUnlocked = true;
    dto.levelSizeHalvedRefactorCompleted = true;
    dto.allAdsRemovedFor24Hours = true;
    dto.removeAdsFor24HoursWatchCounter = 5;
    dto.removeAdsFor24HoursStartTime = "2026-12-22 19:03:05 +01:00";
    return dto;
}

} // namespace

TEST(GameDataDto, NewRecordIsAllZeroFalseAndEmptyInFieldOrder) {
    // The second check reads the literal and not the output of ToJson, so a mistake made alike in
    // writing and reading cannot hide.
    EXPECT_EQ(GameDataDto{}.ToJson(), kNewRecordJson);
    EXPECT_EQ(GameDataDto::FromJson(kNewRecordJson), GameDataDto{});
}

TEST(GameDataDto, EveryFieldIsWrittenCompactlyAndReadBack) {
    const GameDataDto dto = EveryFieldSet();
    EXPECT_EQ(dto.ToJson(),
              "{\"levelIndex\":4,\"lastUnlockedLevelIndex\":6,\"life\":3,\"diamond\":120,\"star\":2,"
              "\"score\":2147483647,\"highestScore\":99,\"musicMuted\":true,\"soundMuted\":false,\"darkMode\":true,"
              "\"allAdsRemoved\":false,\"allLevelsUnlocked\":true,\"levelSizeHalvedRefactorCompleted\":true,"
              "\"allAdsRemovedFor24Hours\":true,\"removeAdsFor24HoursWatchCounter\":5,"
              "\"removeAdsFor24HoursStartTime\":\"2026-12-22 19:03:05 +01:00\"}");
    EXPECT_EQ(GameDataDto::FromJson(dto.ToJson()), dto);
}

TEST(GameDataDto, TextIsWrittenAsUtf8NotEscaped) {
    GameDataDto dto;
    dto.removeAdsFor24HoursStartTime = "22.12.2026 19:03:05 \xC3\xA9";
    EXPECT_NE(dto.ToJson().find("\"22.12.2026 19:03:05 \xC3\xA9\""), std::string::npos) << dto.ToJson();
    EXPECT_EQ(GameDataDto::FromJson(dto.ToJson()), dto);
}

TEST(GameDataDto, ReadingIsLenientAboutMissingAndUnknownMembers) {
    struct Case {
        const char* json;
        GameDataDto expected;
    };
    // Shared by three cases: members left out, unknown members mixed in, and another order with
    // white space. All of them must give the same record.
    GameDataDto someFields;
    someFields.levelIndex = 2;
    someFields.life = 3;
    someFields.musicMuted = true;
    GameDataDto textNull;
    textNull.diamond = 7;
    // A number written as 40.0 counts as the whole number 40, whereas 3.5 is treated as a wrong
    // type in the test of reset members.
    GameDataDto wholeFloat;
    wholeFloat.score = 40;
    const Case cases[] = {
        {"{}", GameDataDto{}},
        {"{\"levelIndex\":2,\"life\":3,\"musicMuted\":true}", someFields},
        {"{\"life\":3,\"coins\":12,\"levelIndex\":2,\"extra\":{\"a\":[1]},\"musicMuted\":true}", someFields},
        {" {\n \"levelIndex\" : 2 , \"musicMuted\":true,\"life\":3 } ", someFields},
        {"{\"diamond\":7,\"removeAdsFor24HoursStartTime\":null}", textNull},
        {"{\"score\":40.0}", wholeFloat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(GameDataDto::FromJson(c.json), c.expected);
    }
}

TEST(GameDataDto, TextThatIsNoRecordIsRefused) {
    // Each of these fails as a whole, because there is no object to take members from or the text
    // is not valid JSON. The last one is an object, but the byte FF can never occur in UTF-8, so
    // the parser rejects it.
    const char* bad[] = {
        "",
        "{",
        "not json",
        "[1,2,3]",
        "\"text\"",
        "{\"life\":3} trailing",
        "{\"removeAdsFor24HoursStartTime\":\"\xFF\"}",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW((void)GameDataDto::FromJson(json), GameDataUnreadableError);
    }
}

TEST(GameDataDto, AMemberOfTheWrongTypeIsResetAloneAndTheRestKept) {
    struct Case {
        const char* json;
        const char* member;
    };
    // Every case holds diamond 7 beside exactly one bad member, so a single line is expected. A
    // null count is a wrong type here, although a null text member is read as empty text.
    const Case cases[] = {
        {"{\"life\":\"three\",\"diamond\":7,\"darkMode\":true}", "life"},
        {"{\"life\":3.5,\"diamond\":7,\"darkMode\":true}", "life"},
        {"{\"life\":true,\"diamond\":7,\"darkMode\":true}", "life"},
        {"{\"life\":null,\"diamond\":7,\"darkMode\":true}", "life"},
        {"{\"diamond\":7,\"darkMode\":1}", "darkMode"},
        {"{\"diamond\":7,\"darkMode\":\"true\"}", "darkMode"},
        {"{\"diamond\":7,\"levelIndex\":[0]}", "levelIndex"},
        {"{\"diamond\":7,\"removeAdsFor24HoursStartTime\":5}", "removeAdsFor24HoursStartTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameDataMendings mendings;
        const GameDataDto dto = GameDataDto::FromJson(c.json, &mendings);
        EXPECT_EQ(dto.diamond, 7) << "the other members are kept";
        EXPECT_EQ(dto.life, 0);
        EXPECT_EQ(dto.levelIndex, 0);
        EXPECT_TRUE(dto.removeAdsFor24HoursStartTime.empty());
        // The expected value is taken from the case itself: only the bare word true after the name
        // counts. For "darkMode":1 and "darkMode":"true" the search finds nothing, so false is
        // expected.
        EXPECT_EQ(dto.darkMode, std::string_view(c.json).find("\"darkMode\":true") != std::string_view::npos);
        ASSERT_EQ(mendings.lines.size(), 1u);
        EXPECT_NE(mendings.lines[0].find(std::string("\"") + c.member + "\""), std::string::npos) << mendings.lines[0];
        EXPECT_TRUE(mendings.memberReset);
    }
}

TEST(GameDataDto, ACountOutsideItsRangeIsBroughtIntoItAndSaysWhat) {
    struct Case {
        const char* json;
        std::int32_t life;
        std::int32_t diamond;
    };
    // The values sit where a plain cast would go wrong. In 32 bits 2147483648 wraps to a negative
    // number and -2147483649 to 2147483647, yet they must become 2147483647 and 0. The next larger
    // type does not help with 18446744073709551615, which is -1 as a signed 64-bit number, and
    // 1e30 fits no integer type, so the range has to be checked before converting.
    const Case cases[] = {
        {"{\"life\":2147483648,\"diamond\":4}", 2147483647, 4},
        {"{\"life\":18446744073709551615,\"diamond\":4}", 2147483647, 4},
        {"{\"life\":-2147483649,\"diamond\":4}", 0, 4},
        {"{\"life\":-1,\"diamond\":4}", 0, 4},
        {"{\"life\":3,\"diamond\":1e30}", 3, 2147483647},
        {"{\"life\":3,\"diamond\":-7.0}", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameDataMendings mendings;
        const GameDataDto dto = GameDataDto::FromJson(c.json, &mendings);
        EXPECT_EQ(dto.life, c.life);
        EXPECT_EQ(dto.diamond, c.diamond);
        ASSERT_EQ(mendings.lines.size(), 1u);
        EXPECT_NE(mendings.lines[0].find("outside 0 to 2147483647"), std::string::npos) << mendings.lines[0];
        EXPECT_FALSE(mendings.memberReset) << "a count in range says all there is to say";
    }
    // Both ends of the range are themselves allowed and leave no line behind.
    GameDataMendings none;
    EXPECT_EQ(GameDataDto::FromJson("{\"life\":2147483647,\"diamond\":0}", &none).life, 2147483647);
    EXPECT_TRUE(none.lines.empty());
}

TEST(GameDataDto, ATextMemberOfAbsurdLengthIsClearedAndTheRestKept) {
    GameDataDto stored;
    stored.diamond = 31;
    stored.allAdsRemovedFor24Hours = true;
    // 50 shifted left by 20 is 50 * 1048576 = 52428800, the length the mending line has to state.
    stored.removeAdsFor24HoursStartTime = std::string(50u << 20, '7');
    GameDataMendings mendings;
    const GameDataDto dto = GameDataDto::FromJson(stored.ToJson(), &mendings);
    EXPECT_EQ(dto.diamond, 31);
    EXPECT_TRUE(dto.allAdsRemovedFor24Hours);
    EXPECT_TRUE(dto.removeAdsFor24HoursStartTime.empty());
    ASSERT_EQ(mendings.lines.size(), 1u);
    EXPECT_NE(mendings.lines[0].find("52428800 bytes long"), std::string::npos) << mendings.lines[0];
    EXPECT_TRUE(mendings.memberReset);

    // A text of exactly kMaxTextLength is kept, so the limit is inclusive.
    stored.removeAdsFor24HoursStartTime = std::string(GameDataDto::kMaxTextLength, '7');
    EXPECT_EQ(GameDataDto::FromJson(stored.ToJson()).removeAdsFor24HoursStartTime, stored.removeAdsFor24HoursStartTime);
}

TEST(GameDataDto, AMendingNamesTheMemberButNotItsValue) {
    GameDataMendings mendings;
    (void)GameDataDto::FromJson("{\"diamond\":\"secret-value\"}", &mendings);
    ASSERT_EQ(mendings.lines.size(), 1u);
    EXPECT_NE(mendings.lines[0].find("diamond"), std::string::npos) << mendings.lines[0];
    // Mending lines may end up in a log, so they name the member but must not carry what the
    // player's record held.
    EXPECT_EQ(mendings.lines[0].find("secret-value"), std::string::npos) << mendings.lines[0];
}

TEST(GameDataDto, AnInvalidByteInTheTextDoesNotStopTheRecordFromBeingWritten) {
    GameDataDto dto;
    dto.removeAdsFor24HoursStartTime = "bad \xFF byte";
    std::string json;
    ASSERT_NO_THROW(json = dto.ToJson());
    // The byte FF is replaced by EF BF BD, the UTF-8 form of the replacement character U+FFFD. The
    // original byte is lost, but the written text stays valid; kept as it was, it would make the
    // reader refuse the whole record.
    EXPECT_EQ(GameDataDto::FromJson(json).removeAdsFor24HoursStartTime, "bad \xEF\xBF\xBD byte");
}
