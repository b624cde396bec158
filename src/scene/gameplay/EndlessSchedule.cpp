#include "scene/gameplay/EndlessSchedule.h"

#include "scene/boards/BoardDrawer.h"

#include <algorithm>
#include <cmath>

namespace zelvoria {

namespace {

// As the daily boards: seeds far beyond the redraws one board may take.
constexpr std::uint64_t kBoardSeedStride = 1u << 20;
// The first board is as easy as the first 3 × 3 levels; the last rung is the hardest the shipped
// levels measure, reached after a few hundred boards.
constexpr double kFirstDifficulty = -6.2;
constexpr double kLastDifficulty = -2.4;
constexpr double kBoardsPerRise = 120.0;

} // namespace

std::uint64_t EndlessBoardSeed(std::uint64_t runSeed, int index) {
    boards::Random run(0xE4D1E55ull ^ runSeed);
    return run.Next() + static_cast<std::uint64_t>(std::max(index, 0)) * kBoardSeedStride;
}

BoardAsk EndlessBoardAsk(int index) {
    const double climbed = 1.0 - std::exp(-double(std::max(index, 0)) / kBoardsPerRise);
    return {kFirstDifficulty + (kLastDifficulty - kFirstDifficulty) * climbed};
}

float EndlessBoardSeconds(int index) {
    // 15 s for the first boards, 7 s from about the two hundredth on.
    const double seconds = 7.0 + 8.0 * std::exp(-double(std::max(index, 0)) / 60.0);
    return static_cast<float>(std::round(seconds));
}

} // namespace zelvoria
