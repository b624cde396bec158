#include "scene/gameplay/DailyChallenge.h"

#include "scene/boards/BoardDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelvoria {

namespace {

// Seeds of one day's boards lie this far apart: far beyond the redraws a board may take.
constexpr std::uint64_t kBoardSeedStride = 1u << 20;

} // namespace

std::uint64_t DailyBoardSeed(const CalendarDate& date, int index) {
    // The date's number through splitmix64, so neighbouring days share nothing.
    boards::Random day(0x5A1D00D5ull ^ static_cast<std::uint64_t>(date.Number()));
    return day.Next() + static_cast<std::uint64_t>(index) * kBoardSeedStride;
}

BoardAsk DailyBoardAsk(int index) {
    // From the shipped levels' early boards (3 × 3) to those of their second half (7 × 7).
    constexpr double kFirst = -6.2, kLast = -3.0;
    const double share = double(std::clamp(index, 0, kDailyBoardCount - 1)) / double(kDailyBoardCount - 1);
    return {kFirst + (kLast - kFirst) * share};
}

float DailyBoardSeconds(int index) {
    const double share = double(std::clamp(index, 0, kDailyBoardCount - 1)) / double(kDailyBoardCount - 1);
    return static_cast<float>(std::round(8.0 + 7.0 * share));
}

} // namespace zelvoria
