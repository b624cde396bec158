// The play modes' entry beside the record: relaxed mode off for a new player, kept across starts,
// a damaged entry kept aside and replaced by the defaults, and the record never touched by it.

#include "data/PlayModesData.h"
#include "data/CalendarDate.h"
#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zelvoria::GameDataManager;
using zelvoria::PlayModesData;

class PlayModesDataTest : public testing_support::GameDataFixture {};

TEST_F(PlayModesDataTest, RelaxedModeIsOffForANewPlayerAndKeptAcrossStarts) {
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    EXPECT_FALSE(_store.HasKey(PlayModesData::kPlayModesKey)) << "reading writes nothing";
    PlayModesData::SetRelaxed(true);
    zelvoria::PlayModesValues relaxedOn;
    relaxedOn.relaxed = true;
    EXPECT_EQ(_store.GetString(PlayModesData::kPlayModesKey), PlayModesData::ToJson(relaxedOn));
    Restart();
    EXPECT_TRUE(PlayModesData::IsRelaxed());
    PlayModesData::SetRelaxed(false);
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
}

TEST_F(PlayModesDataTest, TheRecordIsNotTouchedByTheModesEntry) {
    GameDataManager::SetScore(1234);
    const std::string record = StoredText();
    PlayModesData::SetRelaxed(true);
    EXPECT_EQ(StoredText(), record);
    Restart();
    EXPECT_EQ(GameDataManager::GetScore(), 1234);
}

zelvoria::CalendarDate Day(const char* text) { return *zelvoria::CalendarDate::Parse(text); }

TEST_F(PlayModesDataTest, OneDailyAttemptADayIsCountedAndConsecutiveDaysMakeTheStreak) {
    struct Step {
        const char* date;
        bool counted;
        int streak;
        int best;
    };
    // Across a month's and a year's end, a second try the same day, and a day left out.
    const Step steps[] = {{"2026-12-30", true, 1, 1}, {"2026-12-31", true, 2, 2}, {"2026-12-31", false, 2, 2},
                          {"2027-01-01", true, 3, 3}, {"2027-01-03", true, 1, 3}, {"2027-01-04", true, 2, 3},
                          {"2027-01-04", false, 2, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.date);
        EXPECT_EQ(PlayModesData::CountDailyAttempt(Day(step.date)), step.counted);
        EXPECT_TRUE(PlayModesData::IsDailyAttemptCounted(Day(step.date)));
        Restart(); // kept in the entry, not only in memory
        EXPECT_EQ(PlayModesData::GetDailyStreak(), step.streak);
        EXPECT_EQ(PlayModesData::GetBestDailyStreak(), step.best);
        EXPECT_EQ(PlayModesData::GetLastDailyDate(), Day(step.date));
    }
    EXPECT_FALSE(PlayModesData::IsDailyAttemptCounted(Day("2027-01-05")));
}

TEST(CalendarDate, ReadsOnlyRealDaysAndStepsOverMonthsAndLeapYears) {
    EXPECT_EQ(Day("2027-01-05").ToString(), "2027-01-05");
    EXPECT_EQ(Day("2027-01-05").Number(), 20270105);
    EXPECT_EQ(Day("2028-02-28").Next(), Day("2028-02-29"));
    EXPECT_EQ(Day("2027-02-28").Next(), Day("2027-03-01"));
    EXPECT_EQ(Day("2026-12-31").Next(), Day("2027-01-01"));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-05", "2027/01/05", "20270105", "",
                            "2027-01-05x", "+027-01-05"}) {
        EXPECT_FALSE(zelvoria::CalendarDate::Parse(bad)) << bad;
    }
}

struct Damaged {
    const char* name;
    const char* text;
};

class DamagedPlayModesTest : public PlayModesDataTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedPlayModesTest, IsKeptAsideAndTheDefaultsTakeItsPlace) {
    GameDataManager::SetScore(77);
    const std::string record = StoredText();
    _store.SetString(PlayModesData::kPlayModesKey, GetParam().text);
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    ASSERT_EQ(_store.GetKeptCopies().size(), 1u);
    EXPECT_EQ(_store.GetKeptCopies()[0].text, GetParam().text);
    EXPECT_EQ(_store.GetKeptCopies()[0].name.rfind("playModes.unreadable-", 0), 0u) << _store.GetKeptCopies()[0].name;
    EXPECT_EQ(_store.GetString(PlayModesData::kPlayModesKey), PlayModesData::ToJson({}));
    EXPECT_EQ(StoredText(), record) << "the record is untouched";
    EXPECT_EQ(GameDataManager::GetScore(), 77);
    // Replaced: the next start finds nothing to keep aside.
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    EXPECT_EQ(_store.GetKeptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedPlayModesTest,
    ::testing::Values(Damaged{"CutShort", "{\"relaxed\":tr"}, Damaged{"NotAnObject", "[true]"},
                      Damaged{"RelaxedOfTheWrongType", "{\"relaxed\":\"yes\"}"},
                      Damaged{"ADayThatDoesNotExist", "{\"daily\":{\"last\":\"2027-02-30\",\"streak\":1,\"best\":1}}"},
                      Damaged{"ANegativeStreak", "{\"daily\":{\"last\":\"2027-01-05\",\"streak\":-2,\"best\":1}}"},
                      Damaged{"NoStreak", "{\"daily\":{\"last\":\"2027-01-05\"}}"}),
    [](const ::testing::TestParamInfo<Damaged>& entry) { return std::string(entry.param.name); });

} // namespace
