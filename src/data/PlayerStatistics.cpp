/*
 * Keeps a tally of answers and find times per day and grid size, and sums it up for display. The
 * days are held in date order next to a second list with each day's finished JSON text, and the
 * two lists must match index by index. An answer changes one day, renews that day's text alone,
 * drops days that are too old and writes the joined texts. Reading goes the other way with strict
 * checks: the first fault throws, and Load then puts the stored text aside and begins with no
 * days.
 */
#include "data/PlayerStatistics.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zelvoria {

namespace {

// Each field must be used up to its last character, and the date must exist in the calendar:
// "2027-1-05" fails on its length and "2027-02-30" on ok().
std::optional<std::chrono::sys_days> ParseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    const auto digits = [&text](std::size_t from, std::size_t count, auto& value) {
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + count, value);
        return error == std::errc{} && end == first + count;
    };
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day)) {
        return std::nullopt;
    }
    // The three parts can hold impossible combinations such as month 13, so ok() has to be asked
    // before the conversion to a day count.
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date};
}

// The `where` text is the path to the value and grows on the way down, so an error reads like: day
// 3: grid 5: "correct" is not a count from 0 to 2147483647.
std::int32_t Count(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument(where + " is not a count from 0 to 2147483647");
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::int32_t Member(const nlohmann::json& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw std::invalid_argument(where + ": \"" + name + "\" is missing");
    }
    return Count(*found, where + ": \"" + name + "\"");
}

// Checks the chain that RecordAnswer keeps: find times no more than correct answers, and correct
// answers no more than answers. Fewer find times than correct answers are accepted.
GridDayTally TallyFromJson(const nlohmann::json& member, const std::string& where) {
    if (!member.is_object()) {
        throw std::invalid_argument(where + " is not a tally");
    }
    GridDayTally tally;
    tally.answers = Member(member, "answers", where);
    tally.correct = Member(member, "correct", where);
    if (tally.correct > tally.answers) {
        throw std::invalid_argument(where + ": more correct answers than answers");
    }
    const auto times = member.find("times");
    if (times == member.end() || !times->is_object()) {
        throw std::invalid_argument(where + ": \"times\" is not a table of find times");
    }
    // Summed in 64 bits, since several counts near the 32-bit limit would overflow a smaller sum
    // before it could be compared.
    std::int64_t timed = 0;
    for (const auto& [key, count] : times->items()) {
        std::size_t step = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), step);
        // The step becomes an array index just below, so this bound is what keeps the write inside
        // findTimes.
        if (error != std::errc{} || end != key.data() + key.size() || step >= kFindTimeSteps) {
            throw std::invalid_argument(where + ": \"times\": \"" + key + "\" is not a step from 0 to " +
                                        std::to_string(kFindTimeSteps - 1));
        }
        tally.findTimes[step] = Count(count, where + ": \"times\": \"" + key + "\"");
        timed += tally.findTimes[step];
    }
    if (timed > tally.correct) {
        throw std::invalid_argument(where + ": more find times than correct answers");
    }
    return tally;
}

// The time of the `rank`-th quickest find (from 0), as the middle of its step.
float FindTimeAt(const std::array<std::int64_t, kFindTimeSteps>& steps, std::int64_t rank) {
    std::int64_t seen = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        seen += steps[step];
        if (rank < seen) {
            return (static_cast<float>(step) + 0.5f) / static_cast<float>(kFindTimeStepsPerSecond);
        }
    }
    return static_cast<float>(kFindTimeSteps) / static_cast<float>(kFindTimeStepsPerSecond);
}

} // namespace

// Positive when `last` is the later day: "2027-01-05" to "2027-01-08" is 3, the reverse is -3.
// None when either text is not a date, so callers choose with value_or what that means for them.
std::optional<std::int32_t> DaysBetween(std::string_view first, std::string_view last) {
    const std::optional<std::chrono::sys_days> from = ParseDay(first);
    const std::optional<std::chrono::sys_days> to = ParseDay(last);
    if (!from || !to) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>((*to - *from).count());
}

// Without a grid size all sizes are added together. The find times are merged into one histogram,
// and the median is taken from it rather than from the medians of single days.
StatisticsSummary Summarize(const std::vector<StatisticsDay>& days, std::optional<std::int32_t> gridSize) {
    StatisticsSummary summary;
    // The sums are 64-bit because many days of 32-bit counts can exceed 32 bits; the two totals
    // are cut to the 32-bit limit only at the end.
    std::array<std::int64_t, kFindTimeSteps> steps{};
    std::int64_t timed = 0;
    std::int64_t answers = 0;
    std::int64_t correct = 0;
    for (const StatisticsDay& day : days) {
        for (std::size_t grid = 0; grid < kGridSizeCount; ++grid) {
            if (gridSize && *gridSize != static_cast<std::int32_t>(grid) + kSmallestGrid) {
                continue;
            }
            const GridDayTally& tally = day.grids[grid];
            answers += tally.answers;
            correct += tally.correct;
            for (std::size_t step = 0; step < kFindTimeSteps; ++step) {
                steps[step] += tally.findTimes[step];
                timed += tally.findTimes[step];
            }
        }
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    summary.answers = static_cast<std::int32_t>(std::min(answers, kMax));
    summary.correct = static_cast<std::int32_t>(std::min(correct, kMax));
    // Ranks count from 0: 5 finds take rank 2, and 4 finds take the average of ranks 1 and 2. With
    // no timed find the median is left unset.
    if (timed > 0) {
        // An even count has two middle finds: the median lies halfway between them.
        summary.medianSeconds = timed % 2 == 1
                                    ? FindTimeAt(steps, timed / 2)
                                    : (FindTimeAt(steps, timed / 2 - 1) + FindTimeAt(steps, timed / 2)) / 2.0f;
    }
    return summary;
}

// Written by hand rather than through a JSON tree: a year of days is hundreds of kilobytes, and
// the day in play is written again at every answer.
std::string PlayerStatistics::DayToJson(const StatisticsDay& day) {
    std::string text = "{\"date\":\"" + day.date + "\",\"grids\":{";
    bool firstGrid = true;
    for (std::size_t grid = 0; grid < kGridSizeCount; ++grid) {
        const GridDayTally& tally = day.grids[grid];
        if (tally.answers == 0) {
            continue;
        }
        text += firstGrid ? "\"" : ",\"";
        firstGrid = false;
        text += std::to_string(static_cast<std::int32_t>(grid) + kSmallestGrid);
        text += "\":{\"answers\":" + std::to_string(tally.answers) + ",\"correct\":" + std::to_string(tally.correct) +
                ",\"times\":{";
        bool firstStep = true;
        for (std::size_t step = 0; step < kFindTimeSteps; ++step) {
            if (tally.findTimes[step] > 0) {
                text += firstStep ? "\"" : ",\"";
                firstStep = false;
                text += std::to_string(step) + "\":" + std::to_string(tally.findTimes[step]);
            }
        }
        text += "}}";
    }
    text += "}}";
    return text;
}

std::string PlayerStatistics::JoinDays(const std::vector<std::string>& dayTexts) {
    // The frame {"days":[ and ]} takes 11 characters, and each day is counted with one separator,
    // so the reserved length covers the whole text and it is built without growing.
    std::size_t length = 12;
    for (const std::string& day : dayTexts) {
        length += day.size() + 1;
    }
    std::string text;
    text.reserve(length);
    text += "{\"days\":[";
    for (std::size_t i = 0; i < dayTexts.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += dayTexts[i];
    }
    text += "]}";
    return text;
}

std::string PlayerStatistics::ToJson(const std::vector<StatisticsDay>& days) {
    std::vector<std::string> dayTexts;
    dayTexts.reserve(days.size());
    for (const StatisticsDay& day : days) {
        dayTexts.push_back(DayToJson(day));
    }
    return JoinDays(dayTexts);
}

std::vector<StatisticsDay> PlayerStatistics::FromJson(std::string_view text) {
    const nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
    if (entry.is_discarded()) {
        throw std::invalid_argument("not JSON");
    }
    // The test for the member must precede the access: on a constant JSON object the [] operator
    // requires the key to exist.
    if (!entry.is_object() || !entry.contains("days") || !entry["days"].is_array()) {
        throw std::invalid_argument("no list of \"days\"");
    }
    std::vector<StatisticsDay> days;
    // Days are numbered from 1 in the messages, hence the i + 1.
    for (std::size_t i = 0; i < entry["days"].size(); ++i) {
        const nlohmann::json& member = entry["days"][i];
        const std::string where = "day " + std::to_string(i + 1);
        if (!member.is_object()) {
            throw std::invalid_argument(where + " is not a day");
        }
        StatisticsDay day;
        const auto date = member.find("date");
        if (date == member.end() || !date->is_string() || !ParseDay(date->get<std::string>())) {
            throw std::invalid_argument(where + ": \"date\" is not a date (YYYY-MM-DD)");
        }
        day.date = date->get<std::string>();
        // Dates must rise strictly, so a repeated day is refused too. RecordAnswer's search for
        // today's place and the removal of old days from the front both depend on this order.
        if (!days.empty() && DaysBetween(days.back().date, day.date).value_or(0) <= 0) {
            throw std::invalid_argument(where + ": " + day.date + " does not follow " + days.back().date);
        }
        const auto grids = member.find("grids");
        if (grids == member.end() || !grids->is_object()) {
            throw std::invalid_argument(where + ": \"grids\" is not a table of grid sizes");
        }
        for (const auto& [key, tally] : grids->items()) {
            // The key is a single digit whose distance from the smallest grid is the array index,
            // so this test also guards the write below. It works only while the largest grid has
            // one digit.
            if (key.size() != 1 || key[0] < '0' + kSmallestGrid || key[0] > '0' + kLargestGrid) {
                throw std::invalid_argument(where + ": \"" + key + "\" is not a grid size from " +
                                            std::to_string(kSmallestGrid) + " to " + std::to_string(kLargestGrid));
            }
            day.grids[static_cast<std::size_t>(key[0] - '0' - kSmallestGrid)] =
                TallyFromJson(tally, where + ": grid " + key);
        }
        days.push_back(std::move(day));
    }
    if (!days.empty()) {
        // A copy, because erase_if moves the remaining days about while the comparison is still
        // using the date. Age is measured from the latest stored day, not from today.
        const std::string latest = days.back().date;
        std::erase_if(days, [&latest](const StatisticsDay& day) {
            return DaysBetween(day.date, latest).value_or(kDaysKept) >= kDaysKept;
        });
    }
    return days;
}

void PlayerStatistics::ResetInMemoryState() {
    _days.reset();
    _dayTexts.clear();
}

// The way to the list that makes sure it is loaded; code that uses _days directly must run after
// Load has filled it.
std::vector<StatisticsDay>& PlayerStatistics::Days() {
    if (!_days) {
        Load();
    }
    return *_days;
}

const std::vector<StatisticsDay>& PlayerStatistics::GetDays() { return Days(); }

void PlayerStatistics::Load() {
    // An empty list is put in place first, so after a failed read Days() still has something to
    // return and does not try the store again until the state is reset.
    _days.emplace();
    _dayTexts.clear();
    std::optional<std::string> text;
    try {
        text = GameDataManager::ReadSideEntry(kStatisticsKey);
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error(std::string("The statistics could not be read: ") + error.what());
        return;
    }
    if (!text) {
        return;
    }
    try {
        *_days = FromJson(*text);
        for (const StatisticsDay& day : *_days) {
            _dayTexts.push_back(DayToJson(day));
        }
    } catch (const std::invalid_argument& error) {
        try {
            const std::string keptAt = GameDataManager::KeepUnreadableEntry(kStatisticsKey, *text);
            engine::Log::Error(std::string("The statistics could not be opened (") + error.what() +
                               "); their stored text was kept in " + keptAt + " and they start again");
            // The empty statistics replace it, so the next start does not keep it aside again.
            Save();
        } catch (const platform::PreferencesStoreError& keepError) {
            engine::Log::Error(std::string("The statistics could not be opened (") + error.what() +
                               ") nor kept aside (" + keepError.what() + "); they are left untouched");
        }
    }
}

// Joins the texts already made instead of the days themselves, so a change to a day reaches the
// store only after its entry in _dayTexts has been renewed.
void PlayerStatistics::Save() { GameDataManager::WriteEntry(kStatisticsKey, JoinDays(_dayTexts)); }

// Ignores answers that come before the store is configured or for a grid size outside the kept
// range; the latter would index outside the day's grids.
void PlayerStatistics::RecordAnswer(std::int32_t gridSize, bool correct, float seconds) {
    if (!GameDataManager::IsConfigured() || gridSize < kSmallestGrid || gridSize > kLargestGrid) {
        return;
    }
    std::vector<StatisticsDay>& days = Days();
    // The first ten characters are the date part, in the form that ParseDay reads.
    const std::string today = GameDataManager::Now().ToText().substr(0, 10);
    // Normally today is the latest day or a new one; after the clock was set back it finds its
    // place among the earlier days.
    auto day = std::find_if(days.begin(), days.end(), [&today](const StatisticsDay& kept) {
        return DaysBetween(today, kept.date).value_or(0) >= 0;
    });
    if (day == days.end() || day->date != today) {
        // The text list goes first because inserting into `days` invalidates the iterator from
        // which the position is computed. The empty text only holds the place until DayToJson
        // fills it below.
        _dayTexts.insert(_dayTexts.begin() + (day - days.begin()), std::string());
        day = days.insert(day, StatisticsDay{today, {}});
    }
    GridDayTally& tally = day->grids[static_cast<std::size_t>(gridSize - kSmallestGrid)];
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Testing the answers alone is enough: the correct answers and each find time count are never
    // larger, so none of them can overflow either.
    if (tally.answers == kMax) {
        return; // a day cannot hold more; its figures stand as they are
    }
    ++tally.answers;
    if (correct) {
        ++tally.correct;
        const float last = static_cast<float>(kFindTimeSteps - 1);
        // The cast below cuts off the fraction, so 7.9 steps count in step 7. Times past the scale
        // go into the last step, and negative or non-finite ones into step 0, which keeps the
        // index in range.
        const float steps = std::isfinite(seconds)
                                ? std::clamp(seconds * static_cast<float>(kFindTimeStepsPerSecond), 0.0f, last)
                                : 0.0f;
        ++tally.findTimes[static_cast<std::size_t>(steps)];
    }
    // Must follow the changes to the tally and precede the removal below, which shifts positions
    // and invalidates `day`.
    _dayTexts[static_cast<std::size_t>(day - days.begin())] = DayToJson(*day);
    // Days fall out of the year from the oldest end only.
    const std::string latest = days.back().date;
    // Counts the old days at the front so that both lists lose the same number and stay aligned.
    // The latest day is 0 days from itself and ends the count; a date that cannot be read counts
    // as too old.
    std::size_t dropped = 0;
    while (dropped < days.size() && DaysBetween(days[dropped].date, latest).value_or(kDaysKept) >= kDaysKept) {
        ++dropped;
    }
    days.erase(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(dropped));
    _dayTexts.erase(_dayTexts.begin(), _dayTexts.begin() + static_cast<std::ptrdiff_t>(dropped));
    Save();
}

} // namespace zelvoria
