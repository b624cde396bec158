#pragma once
// The daily challenge: twelve boards made from the date's seed, the same for every player that
// calendar day, rising from an easy start to a search on the largest grids; and the line a player
// shares of their run: the date, the correct answers, the total time and one mark a board.

#include "data/CalendarDate.h"
#include "scene/gameplay/BoardMaker.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

inline constexpr int kDailyBoardCount = 12;
// A board found within this many seconds is marked as found fast.
inline constexpr double kDailyFastSeconds = 3.0;

// The seed of the date's board at index (0 to kDailyBoardCount - 1); boards of one day are far
// apart in seeds, so a refused draw of one never lands on the next board's seed.
[[nodiscard]] std::uint64_t DailyBoardSeed(const CalendarDate& date, int index);
// What the board at index asks for: difficulty rising over the twelve boards.
[[nodiscard]] BoardAsk DailyBoardAsk(int index);
// The seconds the board at index gives: more for the harder boards.
[[nodiscard]] float DailyBoardSeconds(int index);

enum class DailyMark { FoundFast, Found, Missed };
[[nodiscard]] DailyMark MarkOf(bool found, double seconds);

struct DailyRun {
    CalendarDate date;
    std::vector<DailyMark> marks; // one a board, in play order
    double totalSeconds = 0.0;    // of the boards' own time, answers included
};

// "Zelvoria daily 2027-01-05: 10/12 in 1:23 🟩🟩🟨⬛🟩🟨🟩🟩🟨⬛🟩🟩 https://…"; a found-fast
// board is green, a found one yellow, a missed one black.
[[nodiscard]] std::string DailyResultLine(const DailyRun& run, std::string_view link);

} // namespace zelvoria
