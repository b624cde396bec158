/*
 * Rates the boards of a daily run and builds the text of its result. MarkOf gives a board its
 * mark, MarkLetter and MarkOfLetter carry a mark to and from one letter, and DailyResultLine joins
 * the date, the DailyScore text and one square a mark. The two letter functions must change
 * together, or a letter written by one is not read back by the other.
 */
#include "data/DailyResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelvoria {

DailyMark MarkOf(bool found, double seconds) {
    if (!found) {
        return DailyMark::Missed;
    }
    // The limit itself still counts as fast: 3.0 seconds gives FoundFast, 3.01 gives Found.
    return seconds <= kDailyFastSeconds ? DailyMark::FoundFast : DailyMark::Found;
}

char MarkLetter(DailyMark mark) {
    switch (mark) {
    case DailyMark::FoundFast: return 'F';
    case DailyMark::Found: return 'f';
    case DailyMark::Missed: break;
    }
    return 'm';
}

std::optional<DailyMark> MarkOfLetter(char letter) {
    switch (letter) {
    case 'F': return DailyMark::FoundFast;
    case 'f': return DailyMark::Found;
    case 'm': return DailyMark::Missed;
    default: return std::nullopt;
    }
}

std::string DailyScore(const DailyRun& run) {
    const auto correct =
        std::count_if(run.marks.begin(), run.marks.end(), [](DailyMark mark) { return mark != DailyMark::Missed; });
    // Rounding comes before the split into minutes, so 59.6 seconds becomes 60 and reads 1:00, not
    // 0:60.
    const auto seconds = static_cast<long>(std::lround(std::max(0.0, run.totalSeconds)));
    char score[64];
    std::snprintf(score, sizeof score, "%ld/%zu in %ld:%02ld", static_cast<long>(correct), run.marks.size(),
                  seconds / 60, seconds % 60);
    return score;
}

std::string DailyResultLine(const DailyRun& run, std::string_view link) {
    std::string line = "Zelvoria daily " + run.date.ToString() + ": " + DailyScore(run) + " ";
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
