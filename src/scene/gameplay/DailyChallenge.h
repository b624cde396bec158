#pragma once
// The daily challenge's boards: twelve made from the date's seed, the same for every player that
// calendar day, rising from an easy start to a search on the largest grids.

#include "data/CalendarDate.h"
#include "data/DailyResult.h"
#include "scene/gameplay/BoardMaker.h"

#include <cstdint>

namespace zelvoria {

// The seed of the date's board at index (0 to kDailyBoardCount - 1); boards of one day are far
// apart in seeds, so a refused draw of one never lands on the next board's seed.
[[nodiscard]] std::uint64_t DailyBoardSeed(const CalendarDate& date, int index);
// What the board at index asks for: difficulty rising over the twelve boards.
[[nodiscard]] BoardAsk DailyBoardAsk(int index);
// The seconds the board at index gives: more for the harder boards.
[[nodiscard]] float DailyBoardSeconds(int index);

} // namespace zelvoria
