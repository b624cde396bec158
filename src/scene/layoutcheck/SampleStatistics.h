#pragma once
// A week of play as a keen player's statistics hold it, for the screens' checks and pictures: the
// statistics screen shown with every grid, a line of seven days and the widest standings it
// writes, rather than a new player's empty screen.

#include <vector>

#include "data/ModeStandings.h"
#include "data/PlayerStatistics.h"

namespace zelvoria::layoutcheck {

[[nodiscard]] std::vector<StatisticsDay> SampleWeekOfPlay();
[[nodiscard]] ModeStandings SampleModeStandings();

} // namespace zelvoria::layoutcheck
