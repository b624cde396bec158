#pragma once

#include "data/CalendarDate.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

// What the play modes keep of the player, in an entry of its own beside the record
// ("playModes"), so the record's format stays as it is: the relaxed-mode setting and the daily
// challenge's counted attempts and streak of consecutive days. Loaded on
// first use; an entry that cannot be read is kept aside (as a damaged record is) and the defaults
// are used; every change is handed to the record's save writer at once. Main thread only.
// What the entry holds.
struct PlayModesValues {
    bool relaxed = false;
    std::optional<CalendarDate> lastDailyDate;
    int dailyStreak = 0;
    int bestDailyStreak = 0;
};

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

    // The entry's text: {"relaxed":false} and, once a daily attempt is counted,
    // "daily":{"last":"2027-01-05","streak":3,"best":5}.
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
