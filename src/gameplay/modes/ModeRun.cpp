/*
 * Keeps the tally of one run: EndBoard books an ended board into the counts, the score and either
 * the lives or the daily marks, and IsOver reads those same fields to tell whether another board
 * may follow.
 */
#include "gameplay/modes/ModeRun.h"

#include <algorithm>
#include <limits>

namespace zelvoria {

ModeRun ModeRun::Endless() { return ModeRun(PlayMode::Endless, kEndlessLives); }

ModeRun ModeRun::Daily(const CalendarDate& date, bool counted) {
    ModeRun run(PlayMode::Daily, 0);
    run._counted = counted;
    run._daily.date = date;
    return run;
}

void ModeRun::EndBoard(bool found, double seconds, std::int32_t points) {
    if (IsOver()) {
        return;
    }
    ++_played;
    if (found) {
        ++_found;
        // Added in 64 bits and capped, so a score near the 32-bit maximum stops there instead of
        // overflowing; negative points count as zero.
        _score = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{_score} + std::max(points, 0),
                                                                  std::numeric_limits<std::int32_t>::max()));
    } else if (_mode == PlayMode::Endless) {
        --_lives;
    }
    if (_mode == PlayMode::Daily) {
        _daily.marks.push_back(MarkOf(found, seconds));
        _daily.totalSeconds += std::max(0.0, seconds);
    }
}

bool ModeRun::IsOver() const { return _mode == PlayMode::Endless ? _lives <= 0 : _played >= kDailyBoardCount; }

} // namespace zelvoria
