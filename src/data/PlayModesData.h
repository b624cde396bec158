#pragma once

#include "data/CalendarDate.h"
#include "data/DailyResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

// Boards and score of one endless run.
struct EndlessTally {
    int boards = 0;
    int score = 0;
    bool operator==(const EndlessTally&) const = default;
};

// What the entry holds.
struct PlayModesValues {
    bool relaxed = false;
    std::optional<CalendarDate> lastDailyDate;
    int dailyStreak = 0;
    int bestDailyStreak = 0;
    // The counted attempt of lastDailyDate as far as it was played.
    std::vector<DailyMark> dailyMarks;
    double dailySeconds = 0.0;
    EndlessTally bestEndless;
    // A run still going, or left by quitting the game: the next start ends it.
    std::optional<EndlessTally> openEndless;
};

// What the play modes keep of the player, in an entry of its own beside the record
// ("playModes"), so the record's format stays as it is: the relaxed-mode setting, the daily
// challenge's counted attempts and streak of consecutive days, and the endless run's best. Loaded
// on first use; an entry that cannot be read is kept aside (as a damaged record is) and the
// defaults are used; every change is handed to the record's save writer at once. Main thread only.
class PlayModesData {
public:
    static constexpr std::string_view kPlayModesKey = "playModes";

    PlayModesData() = delete;

    // Relaxed mode: the levels with no countdown and no lives. Off until the player turns it on.
    [[nodiscard]] static bool IsRelaxed();
    static void SetRelaxed(bool relaxed);

    // The daily challenge counts one attempt a day: true when this is the day's first (and the
    // streak of consecutive days grows, or starts again at 1 after a day left out), false when the
    // day's attempt was counted already (nothing changes).
    static bool CountDailyAttempt(const CalendarDate& date);
    [[nodiscard]] static bool IsDailyAttemptCounted(const CalendarDate& date);
    // Consecutive days up to the last counted one; the best such run.
    [[nodiscard]] static int GetDailyStreak();
    [[nodiscard]] static int GetBestDailyStreak();
    [[nodiscard]] static std::optional<CalendarDate> GetLastDailyDate();
    // A board of the day's counted attempt played; a board of any other day's (a replay) is not kept.
    static void NoteDailyBoard(const CalendarDate& date, DailyMark mark, double seconds);
    // The counted attempt of the last day played, its boards not played marked as missed.
    [[nodiscard]] static std::optional<DailyRun> GetDailyResult();

    // The endless run in play as it stands after each board, so that quitting keeps its score.
    static void NoteEndlessRun(const EndlessTally& run);
    // The run in play is over: it becomes the best run when it scored more (or as much, over more boards).
    static void EndEndlessRun();
    [[nodiscard]] static EndlessTally GetBestEndlessRun();
    [[nodiscard]] static std::optional<EndlessTally> GetOpenEndlessRun();

    // The entry's text: {"relaxed":false}, once a daily attempt is counted
    // "daily":{"last":"2027-01-05","streak":3,"best":5,"marks":"FfmF","seconds":41.5}, and once an
    // endless run was played "endless":{"best":{"boards":40,"score":1800},"open":{…}}.
    [[nodiscard]] static std::string ToJson(const PlayModesValues& values);

    // Drops the cached values; the next read loads the entry again (a new start of the game).
    static void ResetInMemoryState();

private:
    static void Load();
    static void Save();

    inline static bool _loaded = false;
    inline static PlayModesValues _values;
};

} // namespace zelvoria
