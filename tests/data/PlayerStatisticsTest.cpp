/*
 * Checks that a player's answers are gathered by day and grid, survive restarts, and are summed up
 * into counts, accuracy and a median find time. Answers enter through RecordAnswer under the date
 * of the fixture's clock, are stored as JSON in the "statistics" entry, and come back through
 * GetDays, from which Summarize reads one grid or all of them. Further tests cover the limit of
 * one year, a damaged entry, and a clock that is set back. The last test needs no running game and
 * calls ToJson and FromJson directly.
 */
#include "data/PlayerStatistics.h"
#include "GameDataFixture.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::GameDataFixture;
using zelvoria::GameDataManager;
using zelvoria::PlayerStatistics;
using zelvoria::StatisticsDay;
using zelvoria::StatisticsSummary;
using zelvoria::Summarize;

class PlayerStatisticsTest : public GameDataFixture {
protected:
    // One answer as RecordAnswer takes it; `seconds` enters the median only when `correct` is
    // true.
    struct Answer {
        std::int32_t grid;
        bool correct;
        float seconds;
    };
    // Records the answers under the clock's present date, then moves on a day, so consecutive
    // calls fill consecutive dates. A day without play needs its own Advance.
    void PlayDay(const std::vector<Answer>& answers) {
        for (const Answer& answer : answers) {
            PlayerStatistics::RecordAnswer(answer.grid, answer.correct, answer.seconds);
        }
        _clock.Advance(std::chrono::hours{24});
    }
    // The entry as it lies in the store, past the statistics held in memory; a missing entry reads
    // as empty text.
    [[nodiscard]] std::string StoredStatistics() const { return _store.GetString("statistics").value_or(""); }
};

// A week of play from 2026-12-22, the fourth day left out, the game closed and started again twice.
TEST_F(PlayerStatisticsTest, AWeekOfPlayGivesTheMedianFindTimeAndAccuracyOfEachGrid) {
    PlayDay({{3, true, 1.1f}, {3, true, 2.3f}, {3, false, 0.8f}, {3, true, 3.5f}, {2, true, 0.5f}});
    PlayDay({{3, true, 1.9f}, {3, false, 8.0f}});
    Restart();
    PlayDay({{4, true, 2.7f}, {4, false, 1.0f}, {4, true, 3.1f}});
    _clock.Advance(std::chrono::hours{24});
    PlayDay({{3, true, 2.3f}});
    Restart();
    PlayDay({{4, true, 4.5f}});
    PlayDay({{3, true, 0.9f}, {3, true, 5.1f}, {9, true, 1.0f}, {1, false, 1.0f}});
    Restart();

    const std::vector<StatisticsDay>& days = PlayerStatistics::GetDays();
    std::vector<std::string> dates;
    for (const StatisticsDay& day : days) {
        dates.push_back(day.date);
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"2026-12-22", "2026-12-23", "2026-12-24", "2026-12-26", "2026-12-27",
                                               "2026-12-28"}));
    // A row without a grid asks for all grids together; a row without a median expects no finds at
    // all.
    struct Expected {
        std::optional<std::int32_t> grid;
        std::int32_t answers;
        std::int32_t correct;
        std::optional<float> median;
    };
    const Expected expected[] = {
        // 0.9 1.1 1.9 2.3 2.3 3.5 5.1; the wrong tap and the board left to run out count as misses.
        {3, 9, 7, 2.3f},
        {4, 4, 3, 3.1f},
        {2, 1, 1, 0.5f},
        {5, 0, 0, std::nullopt},
        {7, 0, 0, std::nullopt},
        // Every grid: eleven finds, the sixth is 2.3 s; the answers on grids 1 and 9 are not counted.
        {std::nullopt, 14, 11, 2.3f},
    };
    for (const Expected& row : expected) {
        SCOPED_TRACE(row.grid.value_or(0));
        const StatisticsSummary summary = Summarize(days, row.grid);
        EXPECT_EQ(summary.answers, row.answers);
        EXPECT_EQ(summary.correct, row.correct);
        // Must stop the test on a mismatch, because the next step dereferences both medians.
        ASSERT_EQ(summary.medianSeconds.has_value(), row.median.has_value());
        if (row.median) {
            EXPECT_NEAR(*summary.medianSeconds, *row.median, 1e-4);
            // An absent accuracy becomes -1, which no real share can equal, so it fails here
            // instead of being read from an empty optional.
            EXPECT_NEAR(summary.Accuracy().value_or(-1),
                        static_cast<float>(row.correct) / static_cast<float>(row.answers), 1e-6);
        } else {
            EXPECT_FALSE(summary.Accuracy());
        }
    }
    // One day of an even count: halfway between its two middle finds.
    const std::optional<float> third = Summarize({days[2]}, 4).medianSeconds;
    ASSERT_TRUE(third);
    EXPECT_NEAR(*third, 2.9f, 1e-4);
    EXPECT_EQ(PlayerStatistics::FromJson(StoredStatistics()), days);
}

TEST_F(PlayerStatisticsTest, TwoYearsOfDailyPlayKeepOnlyTheLastYearOfDays) {
    // The length of the longest day: every grid present, every step filled, and counts of ten and
    // eight digits. It serves as the yardstick for the size of the stored entry below.
    const std::size_t oneDay = [] {
        StatisticsDay full{"2026-12-22", {}};
        for (auto& grid : full.grids) {
            grid.answers = 2147483647;
            grid.correct = 2147483647;
            grid.findTimes.fill(99999999);
        }
        return PlayerStatistics::ToJson({full}).size();
    }();
    for (int day = 0; day < 730; ++day) {
        // The two answers of a day fall on different grids, since their offsets differ by 3 modulo
        // 6. Every fifth day the first one is wrong, and times run up to 17.8 s.
        PlayDay({{2 + day % 6, day % 5 != 0, static_cast<float>(day % 90) / 5.0f},
                 {2 + (day + 3) % 6, true, static_cast<float>(day % 13)}});
        // Restarting every hundred days makes the limit hold for days read from the store as well
        // as for days added in memory.
        if (day % 100 == 99) {
            Restart();
        }
        ASSERT_LE(PlayerStatistics::GetDays().size(), 365u) << "day " << day;
    }
    Restart();
    const std::vector<StatisticsDay>& days = PlayerStatistics::GetDays();
    ASSERT_EQ(days.size(), 365u);
    // The last day played was 2026-12-22 + 729 days.
    EXPECT_EQ(days.back().date, "2028-12-20");
    EXPECT_EQ(days.front().date, "2027-12-22");
    // `oneDay` also counts the eleven characters of the enclosing {"days":[]}, which more than
    // covers the commas between 365 days.
    EXPECT_LE(StoredStatistics().size(), 365 * oneDay) << "the entry never grows past a year of full days";
    // Two answers on each of the 365 days kept; the older year no longer counts.
    EXPECT_EQ(Summarize(days).answers, 730);
}

// The limit goes by date and not by the number of entries: only three days are stored, but a year
// ending on 2026-01-01 begins on 2025-01-02, so 2025-01-01 falls out.
TEST_F(PlayerStatisticsTest, AStoredListOfMoreThanAYearKeepsTheLatestYear) {
    std::string text = "{\"days\":[{\"date\":\"2025-01-01\",\"grids\":{}}";
    text += ",{\"date\":\"2025-12-31\",\"grids\":{\"5\":{\"answers\":2,\"correct\":1,\"times\":{\"79\":1}}}}";
    text += ",{\"date\":\"2026-01-01\",\"grids\":{}}]}";
    const std::vector<StatisticsDay> days = PlayerStatistics::FromJson(text);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days.front().date, "2025-12-31");
    // The array starts at grid 2, so grid "5" is element 3. Step 79 is still valid, while step 80
    // makes an entry damaged in the next test.
    EXPECT_EQ(days.front().grids[3].findTimes[79], 1);
}

TEST_F(PlayerStatisticsTest, ADamagedEntryIsKeptAsideAndTheRecordIsLeftUntouched) {
    // Each text breaks one more rule: it must be JSON, an object, with a list of days, real dates
    // in rising order, grids no higher than 7, no more correct answers than answers, no negative
    // counts, no step above 79, and no more find times than correct answers.
    const char* damaged[] = {
        "not json",
        "[]",
        "{\"days\":{}}",
        "{\"days\":[{\"date\":\"2026-02-30\",\"grids\":{}}]}",
        "{\"days\":[{\"date\":\"2026-12-02\",\"grids\":{}},{\"date\":\"2026-12-01\",\"grids\":{}}]}",
        "{\"days\":[{\"date\":\"2026-12-01\",\"grids\":{\"8\":{\"answers\":1,\"correct\":1,\"times\":{}}}}]}",
        "{\"days\":[{\"date\":\"2026-12-01\",\"grids\":{\"3\":{\"answers\":1,\"correct\":2,\"times\":{}}}}]}",
        "{\"days\":[{\"date\":\"2026-12-01\",\"grids\":{\"3\":{\"answers\":-1,\"correct\":0,\"times\":{}}}}]}",
        "{\"days\":[{\"date\":\"2026-12-01\",\"grids\":{\"3\":{\"answers\":2,\"correct\":1,\"times\":{\"80\":1}}}}]}",
        "{\"days\":[{\"date\":\"2026-12-01\",\"grids\":{\"3\":{\"answers\":2,\"correct\":1,\"times\":{\"4\":2}}}}]}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        zelvoria::GameDataDto record;
        record.highestScore = 700;
        record.diamond = 12;
        GameDataManager::SetGameData(record);
        const std::string recordText = StoredText();
        _store.SetString("statistics", text);
        // Copies pile up over the loop, so each round compares with the count before it.
        const std::size_t keptBefore = _store.GetKeptCopies().size();
        Restart();
        // Opened after the restart and still in time for the error line, because the statistics
        // are read at the first GetDays and not at the start.
        engine::LogCapture capture;
        EXPECT_TRUE(PlayerStatistics::GetDays().empty());
        ASSERT_EQ(_store.GetKeptCopies().size(), keptBefore + 1);
        EXPECT_EQ(_store.GetKeptCopies().back().text, text);
        EXPECT_NE(_store.GetKeptCopies().back().name.find("statistics"), std::string::npos);
        const bool told = std::any_of(capture.Lines().begin(), capture.Lines().end(), [&](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Error &&
                   line.text.starts_with("The statistics could not be opened (") &&
                   line.text.find(_store.GetKeptCopies().back().name) != std::string::npos;
        });
        EXPECT_TRUE(told) << "one error line says why and where the text went";
        EXPECT_EQ(StoredText(), recordText);
        EXPECT_EQ(GameDataManager::GetDiamond(), 12);
        EXPECT_EQ(GameDataManager::GetHighestScore(), 700);
        // The statistics start again, and the next start finds them readable.
        PlayerStatistics::RecordAnswer(6, true, 3.0f);
        Restart();
        EXPECT_EQ(Summarize(PlayerStatistics::GetDays()).correct, 1);
        // No second copy: the damaged text has been replaced by a readable entry.
        EXPECT_EQ(_store.GetKeptCopies().size(), keptBefore + 1);
    }
}

// The clock runs to 2026-12-26, with play on the 22nd, 23rd and 25th, then goes back two days
// twice. The 24th must be inserted between its neighbours, and the 22nd must be added to, not
// entered again, which leaves four days.
TEST_F(PlayerStatisticsTest, ADayPlayedAfterTheClockWentBackTakesItsPlaceAmongTheDays) {
    PlayDay({{2, true, 1.0f}});
    PlayDay({{2, true, 1.0f}});
    _clock.Advance(std::chrono::hours{24});
    PlayDay({{2, true, 1.0f}});
    // Back to the third day, which had no play, and then to the first.
    _clock.Advance(-std::chrono::hours{24 * 2});
    PlayerStatistics::RecordAnswer(3, true, 1.0f);
    _clock.Advance(-std::chrono::hours{24 * 2});
    PlayerStatistics::RecordAnswer(3, false, 1.0f);
    Restart();
    const std::vector<StatisticsDay>& days = PlayerStatistics::GetDays();
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].date, "2026-12-22");
    // The wrong answer on grid 3 joined the day that already held a find on grid 2.
    EXPECT_EQ(days[0].grids[1].answers, 1);
    EXPECT_EQ(days[2].date, "2026-12-24");
    EXPECT_EQ(days[2].grids[1].correct, 1);
    EXPECT_EQ(days[3].date, "2026-12-25");
}

} // namespace

namespace {

// Elements 1 and 5 are written as grids "3" and "7"; untouched grids and empty steps are left out.
// Step 9 comes before step 11, so steps are ordered as numbers and not as text. A grid without
// finds keeps an empty "times" object.
TEST(PlayerStatisticsText, ADayIsWrittenWithOnlyItsPlayedGridsAndFilledSteps) {
    zelvoria::StatisticsDay day{"2027-01-05", {}};
    day.grids[1].answers = 4;
    day.grids[1].correct = 3;
    day.grids[1].findTimes[9] = 2;
    day.grids[1].findTimes[11] = 1;
    day.grids[5].answers = 1;
    const std::string text = PlayerStatistics::ToJson({day});
    EXPECT_EQ(text,
              "{\"days\":[{\"date\":\"2027-01-05\",\"grids\":{\"3\":{\"answers\":4,\"correct\":3,\"times\":{\"9\":2,"
              "\"11\":1}},\"7\":{\"answers\":1,\"correct\":0,\"times\":{}}}}]}");
    EXPECT_EQ(PlayerStatistics::FromJson(text), std::vector<zelvoria::StatisticsDay>{day});
    EXPECT_EQ(PlayerStatistics::ToJson({}), "{\"days\":[]}");
}

} // namespace
