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

DailyMark MarkOf(bool found, double seconds) {
    if (!found) {
        return DailyMark::Missed;
    }
    return seconds <= kDailyFastSeconds ? DailyMark::FoundFast : DailyMark::Found;
}

std::string DailyResultLine(const DailyRun& run, std::string_view link) {
    const auto correct =
        std::count_if(run.marks.begin(), run.marks.end(), [](DailyMark mark) { return mark != DailyMark::Missed; });
    const auto seconds = static_cast<long>(std::lround(std::max(0.0, run.totalSeconds)));
    char head[96];
    std::snprintf(head, sizeof head, "Zelvoria daily %s: %ld/%zu in %ld:%02ld ", run.date.ToString().c_str(),
                  static_cast<long>(correct), run.marks.size(), seconds / 60, seconds % 60);
    std::string line = head;
    for (const DailyMark mark : run.marks) {
        switch (mark) {
        case DailyMark::FoundFast: line += "\xF0\x9F\x9F\xA9"; break; // green square
        case DailyMark::Found: line += "\xF0\x9F\x9F\xA8"; break;     // yellow square
        case DailyMark::Missed: line += "\xE2\xAC\x9B"; break;        // black square
        }
    }
    if (!link.empty()) {
        line += " ";
        line += link;
    }
    return line;
}

} // namespace zelvoria
