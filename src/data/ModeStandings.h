#pragma once

#include <cstdint>
#include <optional>

namespace zelvoria {

// The best endless run: how many boards it lasted and what it scored.
struct EndlessRunBest {
    std::int32_t boards = 0;
    std::int32_t score = 0;
};

// What the play modes have to show beside the statistics: the daily challenge's streak of
// consecutive days and the best endless run, each none while the play modes entry keeps no such
// figure (the statistics screen then leaves its line out).
struct ModeStandings {
    std::optional<std::int32_t> dailyStreak;
    std::optional<EndlessRunBest> bestEndlessRun;
};

// Read from the play modes entry as it is now.
[[nodiscard]] ModeStandings ReadModeStandings();

} // namespace zelvoria
