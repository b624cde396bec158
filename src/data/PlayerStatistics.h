#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

// The grids the levels use, 2 x 2 to 7 x 7.
inline constexpr std::int32_t kSmallestGrid = 2;
inline constexpr std::int32_t kLargestGrid = 7;
inline constexpr std::size_t kGridSizeCount = kLargestGrid - kSmallestGrid + 1;

// How quickly the odd tile was found, kept as a count per fifth of a second: a day of any length
// of play takes the same room, and a median read from it is within a tenth of a second (a step
// counts as its middle: 2.2 s to 2.4 s as 2.3 s). Times past the last step (16 s, beyond every
// board's countdown; relaxed mode has none) fall in it.
inline constexpr std::int32_t kFindTimeStepsPerSecond = 5;
inline constexpr std::size_t kFindTimeSteps = 80;

// One grid size on one day: every answer given (a wrong tap and a board left to run out are
// answers that missed) and, for the correct ones, how long the search took.
struct GridDayTally {
    std::int32_t answers = 0;
    std::int32_t correct = 0;
    std::array<std::int32_t, kFindTimeSteps> findTimes{};

    friend bool operator==(const GridDayTally&, const GridDayTally&) = default;
};

// A day of play ("2027-01-05", the player's local date) and a tally per grid size (index 0: 2 x 2).
struct StatisticsDay {
    std::string date;
    std::array<GridDayTally, kGridSizeCount> grids{};

    friend bool operator==(const StatisticsDay&, const StatisticsDay&) = default;
};

// What the statistics screen shows of a set of days: the answers, the share of correct ones, and
// the median time to find the odd tile of the correct ones (none without any).
struct StatisticsSummary {
    std::int32_t answers = 0;
    std::int32_t correct = 0;
    std::optional<float> medianSeconds;

    [[nodiscard]] std::optional<float> Accuracy() const {
        return answers > 0 ? std::optional<float>(static_cast<float>(correct) / static_cast<float>(answers))
                           : std::nullopt;
    }
};

// Sums the days' tallies of one grid size (2 … 7), or of every size with `gridSize` none.
[[nodiscard]] StatisticsSummary Summarize(const std::vector<StatisticsDay>& days,
                                          std::optional<std::int32_t> gridSize = std::nullopt);

// The player's own statistics, in an entry of their own beside the record ("statistics"; the
// record's format is unchanged): a summary per day of play, at most a year of days, the oldest
// dropped first. Loaded on first use; an entry that cannot be opened is kept aside as a damaged
// record is, logged, and the statistics start again; the record is left as it is. Every change is
// handed to the record's save writer, so it is written off the frame. Main thread only.
class PlayerStatistics {
public:
    static constexpr std::string_view kStatisticsKey = "statistics";
    // A day is kept while it is within this many days of the latest day of play.
    static constexpr std::int32_t kDaysKept = 365;

    PlayerStatistics() = delete;

    // A level board was answered today: its grid (2 for 2 x 2 … 7 for 7 x 7), whether the odd tile
    // was found, and the seconds since the board started taking taps. Any other grid is ignored.
    static void RecordAnswer(std::int32_t gridSize, bool correct, float seconds);

    // The days of play kept, oldest first.
    [[nodiscard]] static const std::vector<StatisticsDay>& GetDays();

    // {"days":[{"date":"2027-01-05","grids":{"3":{"answers":4,"correct":3,"times":{"9":2,"11":1}}}}]}:
    // only the grids played that day, and only the steps of the find times that hold answers.
    [[nodiscard]] static std::string ToJson(const std::vector<StatisticsDay>& days);
    // Throws std::invalid_argument saying what is wrong. Days are given oldest first; more than a
    // year of them keeps the latest.
    [[nodiscard]] static std::vector<StatisticsDay> FromJson(std::string_view text);

    // As at a start of the application: the next read goes to the store again.
    static void ResetInMemoryState();

private:
    [[nodiscard]] static std::vector<StatisticsDay>& Days();
    static void Load();
    static void Save();
    [[nodiscard]] static std::string DayToJson(const StatisticsDay& day);
    [[nodiscard]] static std::string JoinDays(const std::vector<std::string>& dayTexts);

    inline static std::optional<std::vector<StatisticsDay>> _days;
    // Each day's stored text, beside _days: only the day that changed is written again.
    inline static std::vector<std::string> _dayTexts;
};

// The days from `first` to `last` ("YYYY-MM-DD", each a real date); none when either is not.
[[nodiscard]] std::optional<std::int32_t> DaysBetween(std::string_view first, std::string_view last);

} // namespace zelvoria
