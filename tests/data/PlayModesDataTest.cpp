// The play modes' entry beside the record: relaxed mode off for a new player, kept across starts,
// a damaged entry kept aside and replaced by the defaults, and the record never touched by it.

#include "data/PlayModesData.h"
#include "data/CalendarDate.h"
#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"
#include "data/ModeStandings.h"

#include <gtest/gtest.h>
#include <optional>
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

TEST_F(PlayModesDataTest, TheCountedDailyAttemptKeepsItsMarksAndAReplayKeepsNone) {
    const zelvoria::CalendarDate day = Day("2027-01-05");
    EXPECT_FALSE(PlayModesData::GetDailyResult());
    ASSERT_TRUE(PlayModesData::CountDailyAttempt(day));
    PlayModesData::NoteDailyBoard(day, zelvoria::DailyMark::FoundFast, 2.0);
    PlayModesData::NoteDailyBoard(day, zelvoria::DailyMark::Missed, 9.5);
    // Another day's boards (a replay of an older challenge) are not this attempt's.
    PlayModesData::NoteDailyBoard(Day("2027-01-04"), zelvoria::DailyMark::Found, 4.0);
    Restart(); // the game quit after two boards
    const std::optional<zelvoria::DailyRun> result = PlayModesData::GetDailyResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->date, day);
    EXPECT_DOUBLE_EQ(result->totalSeconds, 11.5);
    ASSERT_EQ(result->marks.size(), std::size_t(zelvoria::kDailyBoardCount)) << "the boards not reached are missed";
    EXPECT_EQ(result->marks[0], zelvoria::DailyMark::FoundFast);
    for (std::size_t i = 1; i < result->marks.size(); ++i) {
        EXPECT_EQ(result->marks[i], zelvoria::DailyMark::Missed) << i;
    }
    // The next day's attempt starts afresh.
    ASSERT_TRUE(PlayModesData::CountDailyAttempt(day.Next()));
    EXPECT_EQ(PlayModesData::GetDailyResult()->totalSeconds, 0.0);
}

TEST_F(PlayModesDataTest, AnEndlessRunLeftByQuittingIsCountedAtTheNextStart) {
    PlayModesData::NoteEndlessRun({12, 540});
    PlayModesData::EndEndlessRun();
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (zelvoria::EndlessTally{12, 540}));
    // A run going on: its standing is kept after every board, so quitting loses none of it.
    PlayModesData::NoteEndlessRun({20, 900});
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (zelvoria::EndlessTally{12, 540})) << "not over yet";
    Restart();
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (zelvoria::EndlessTally{20, 900}));
    EXPECT_FALSE(PlayModesData::GetOpenEndlessRun());
    Restart();
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (zelvoria::EndlessTally{20, 900})) << "counted once, and kept";
}

TEST_F(PlayModesDataTest, TheBestEndlessRunIsTheHighestScoreThenTheMostBoards) {
    struct Run {
        zelvoria::EndlessTally run;
        zelvoria::EndlessTally bestAfter;
    };
    const Run runs[] = {{{10, 500}, {10, 500}}, {{30, 400}, {10, 500}}, {{12, 500}, {12, 500}},
                        {{11, 500}, {12, 500}}, {{5, 501}, {5, 501}},   {{0, 0}, {5, 501}}};
    for (const Run& run : runs) {
        PlayModesData::NoteEndlessRun(run.run);
        PlayModesData::EndEndlessRun();
        EXPECT_EQ(PlayModesData::GetBestEndlessRun(), run.bestAfter) << run.run.boards << "/" << run.run.score;
    }
}

TEST_F(PlayModesDataTest, TheStatisticsScreenReadsTheStreakAndTheBestRunOnceThereAreAny) {
    const zelvoria::ModeStandings none = zelvoria::ReadModeStandings();
    EXPECT_FALSE(none.dailyStreak);
    EXPECT_FALSE(none.bestEndlessRun);
    ASSERT_TRUE(PlayModesData::CountDailyAttempt(Day("2027-01-04")));
    ASSERT_TRUE(PlayModesData::CountDailyAttempt(Day("2027-01-05")));
    PlayModesData::NoteEndlessRun({31, 1400});
    PlayModesData::EndEndlessRun();
    const zelvoria::ModeStandings standings = zelvoria::ReadModeStandings();
    EXPECT_EQ(standings.dailyStreak, 2);
    ASSERT_TRUE(standings.bestEndlessRun);
    EXPECT_EQ(standings.bestEndlessRun->boards, 31);
    EXPECT_EQ(standings.bestEndlessRun->score, 1400);
}

TEST(CalendarDate, ReadsOnlyRealDaysAndStepsOverMonthsAndLeapYears) {
    EXPECT_EQ(Day("2027-01-05").ToString(), "2027-01-05");
    EXPECT_EQ(Day("2027-01-05").Number(), 20270105);
    EXPECT_EQ(Day("2028-02-28").Next(), Day("2028-02-29"));
    EXPECT_EQ(Day("2027-02-28").Next(), Day("2027-03-01"));
    EXPECT_EQ(Day("2026-12-31").Next(), Day("2027-01-01"));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-05", "2027/01/05", "20270105", "",
                            "2027-01-05x", "+027-01-05", "-027-01-05", "2027-+1-05"}) {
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
    ::testing::Values(
        Damaged{"CutShort", "{\"relaxed\":tr"}, Damaged{"NotAnObject", "[true]"},
        Damaged{"RelaxedOfTheWrongType", "{\"relaxed\":\"yes\"}"},
        Damaged{"ADayThatDoesNotExist", "{\"daily\":{\"last\":\"2027-02-30\",\"streak\":1,\"best\":1}}"},
        Damaged{"ANegativeStreak", "{\"daily\":{\"last\":\"2027-01-05\",\"streak\":-2,\"best\":1}}"},
        Damaged{"NoStreak", "{\"daily\":{\"last\":\"2027-01-05\"}}"},
        Damaged{"AMarkThatIsNoMark", "{\"daily\":{\"last\":\"2027-01-05\",\"streak\":1,\"best\":1,\"marks\":\"FfX\"}}"},
        Damaged{"MoreMarksThanBoards", "{\"daily\":{\"last\":\"2027-01-05\",\"streak\":1,\"best\":1,"
                                       "\"marks\":\"FFFFFFFFFFFFF\"}}"},
        Damaged{"NegativeSeconds", "{\"daily\":{\"last\":\"2027-01-05\",\"streak\":1,\"best\":1,\"seconds\":-1}}"},
        Damaged{"AnEndlessBestWithoutAScore", "{\"endless\":{\"best\":{\"boards\":3}}}"},
        Damaged{"AnOpenRunOfTheWrongType", "{\"endless\":{\"open\":[1,2]}}"}),
    [](const ::testing::TestParamInfo<Damaged>& entry) { return std::string(entry.param.name); });

} // namespace
