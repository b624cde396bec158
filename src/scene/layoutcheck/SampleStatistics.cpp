/*
 * Makes fixed sample figures by arithmetic, not by chance, so repeated calls give the same week
 * and the same standings.
 */
#include "scene/layoutcheck/SampleStatistics.h"

#include <string>

namespace zelvoria::layoutcheck {

std::vector<StatisticsDay> SampleWeekOfPlay() {
    std::vector<StatisticsDay> days;
    for (std::int32_t day = 0; day < 7; ++day) {
        StatisticsDay played{"2027-01-0" + std::to_string(day + 1), {}};
        for (std::size_t grid = 0; grid < kGridSizeCount; ++grid) {
            GridDayTally& tally = played.grids[grid];
            // Larger grids take longer and are missed more; the player grows quicker over the week.
            const auto size = static_cast<std::int32_t>(grid);
            for (std::int32_t answer = 0; answer < 6 + size; ++answer) {
                ++tally.answers;
                // On day 0, grid 0 misses only answer 0 of its six. The divisor stays above zero
                // only while kGridSizeCount is at most 9.
                if ((answer + day) % (9 - size) == 0) {
                    continue;
                }
                ++tally.correct;
                // Day 6, grid 0, answer 5 gives 3 + 0 + 1 - 3 = 1, so findTimes[1] goes up.
                const std::int32_t step = 3 + size * 4 + (answer * 3) % 7 - day / 2;
                ++tally.findTimes[static_cast<std::size_t>(std::max(step, 0))];
            }
        }
        days.push_back(std::move(played));
    }
    return days;
}

ModeStandings SampleModeStandings() { return {365, EndlessRunBest{1250, 187500}}; }

} // namespace zelvoria::layoutcheck
