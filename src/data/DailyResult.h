#pragma once
// A daily challenge as played: one mark a board and the time it took, and the line a player shares
// of it: the date, the correct answers, the total time and the marks, with the game's link.

#include "data/CalendarDate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

inline constexpr int kDailyBoardCount = 12;
// A board found within this many seconds is marked as found fast.
inline constexpr double kDailyFastSeconds = 3.0;

enum class DailyMark { FoundFast, Found, Missed };
[[nodiscard]] DailyMark MarkOf(bool found, double seconds);
// One letter a mark ("F" found fast, "f" found, "m" missed), as the play modes entry keeps them.
[[nodiscard]] char MarkLetter(DailyMark mark);
[[nodiscard]] std::optional<DailyMark> MarkOfLetter(char letter);

struct DailyRun {
    CalendarDate date;
    std::vector<DailyMark> marks; // one a board, in play order
    double totalSeconds = 0.0;    // of the boards' own time, answers included
};

// "10/12 in 1:23": the correct answers and the total time.
[[nodiscard]] std::string DailyScore(const DailyRun& run);
// "Zelvoria daily 2027-01-05: 10/12 in 1:23 🟩🟩🟨⬛🟩🟨🟩🟩🟨⬛🟩🟩 https://…"; a found-fast
// board is green, a found one yellow, a missed one black.
[[nodiscard]] std::string DailyResultLine(const DailyRun& run, std::string_view link);

} // namespace zelvoria
