#include "data/GameDataDto.h"

#include "data/GameDataUnreadableError.h"

#include <gtest/gtest.h>

using zelvoria::GameDataDto;
using zelvoria::GameDataUnreadableError;

namespace {

const char* const kNewRecordJson =
    "{\"levelIndex\":0,\"lastUnlockedLevelIndex\":0,\"life\":0,\"diamond\":0,\"star\":0,\"score\":0,"
    "\"highestScore\":0,\"musicMuted\":false,\"soundMuted\":false,\"darkMode\":false,\"allAdsRemoved\":false,"
    "\"allLevelsUnlocked\":false,\"levelSizeHalvedRefactorCompleted\":false,\"allAdsRemovedFor24Hours\":"
    "false,"
    "\"removeAdsFor24HoursWatchCounter\":0,\"removeAdsFor24HoursStartTime\":\"\"}";

GameDataDto EveryFieldSet() {
    GameDataDto dto;
    dto.levelIndex = 4;
    dto.lastUnlockedLevelIndex = 6;
    dto.life = 3;
    dto.diamond = 120;
    dto.star = -2;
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
    EXPECT_EQ(GameDataDto{}.ToJson(), kNewRecordJson);
    EXPECT_EQ(GameDataDto::FromJson(kNewRecordJson), GameDataDto{});
}

TEST(GameDataDto, EveryFieldIsWrittenCompactlyAndReadBack) {
    const GameDataDto dto = EveryFieldSet();
    EXPECT_EQ(dto.ToJson(),
              "{\"levelIndex\":4,\"lastUnlockedLevelIndex\":6,\"life\":3,\"diamond\":120,\"star\":-2,"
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
    GameDataDto someFields;
    someFields.levelIndex = 2;
    someFields.life = 3;
    someFields.musicMuted = true;
    GameDataDto textNull;
    textNull.diamond = 7;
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

TEST(GameDataDto, TextThatIsNoRecordOrHasWrongTypesIsRefused) {
    const char* bad[] = {
        "",
        "{",
        "not json",
        "[1,2,3]",
        "\"text\"",
        "{\"life\":\"three\"}",
        "{\"life\":3.5}",
        "{\"life\":true}",
        "{\"life\":null}",
        "{\"life\":2147483648}",
        "{\"life\":-2147483649}",
        "{\"musicMuted\":1}",
        "{\"musicMuted\":\"true\"}",
        "{\"removeAdsFor24HoursStartTime\":5}",
        "{\"levelIndex\":[0]}",
        "{\"life\":3} trailing",
        "{\"removeAdsFor24HoursStartTime\":\"\xFF\"}",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW((void)GameDataDto::FromJson(json), GameDataUnreadableError);
    }
}

TEST(GameDataDto, RefusalNamesTheMemberButNotItsValue) {
    try {
        (void)GameDataDto::FromJson("{\"diamond\":\"secret-value\"}");
        FAIL();
    } catch (const GameDataUnreadableError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("diamond"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret-value"), std::string::npos) << message;
    }
}

TEST(GameDataDto, AnInvalidByteInTheTextDoesNotStopTheRecordFromBeingWritten) {
    GameDataDto dto;
    dto.removeAdsFor24HoursStartTime = "bad \xFF byte";
    std::string json;
    ASSERT_NO_THROW(json = dto.ToJson());
    EXPECT_EQ(GameDataDto::FromJson(json).removeAdsFor24HoursStartTime, "bad \xEF\xBF\xBD byte");
}
