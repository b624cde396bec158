#pragma once
// The rules of a run of the play modes, apart from the levels: an endless run goes on board after
// board until its three lives are gone; a daily challenge is its date's twelve boards, each found
// or missed, with no lives at stake. The board in play ends found (with the points it earned) or
// missed (a wrong tap or an empty time bar).

#include "data/CalendarDate.h"
#include "data/DailyResult.h"
#include "data/PlayModesData.h"

#include <cstdint>

namespace zelvoria {

enum class PlayMode { Endless, Daily };

inline constexpr int kEndlessLives = 3;

class ModeRun {
public:
    [[nodiscard]] static ModeRun Endless();
    // `counted`: the day's one counted attempt; a replay of a day already played is not.
    [[nodiscard]] static ModeRun Daily(const CalendarDate& date, bool counted);

    void EndBoard(bool found, double seconds, std::int32_t points);

    [[nodiscard]] PlayMode Mode() const { return _mode; }
    [[nodiscard]] bool IsOver() const;
    // Boards ended so far, found or missed: the index of the board in play.
    [[nodiscard]] int BoardsPlayed() const { return _played; }
    [[nodiscard]] int BoardsFound() const { return _found; }
    [[nodiscard]] std::int32_t Score() const { return _score; }
    [[nodiscard]] int Lives() const { return _lives; }
    [[nodiscard]] bool IsCounted() const { return _counted; }
    [[nodiscard]] const DailyRun& Daily() const { return _daily; }
    [[nodiscard]] EndlessTally Tally() const { return {_found, _score}; }

private:
    ModeRun(PlayMode mode, int lives) : _mode(mode), _lives(lives) {}

    PlayMode _mode;
    int _lives;
    int _played = 0;
    int _found = 0;
    std::int32_t _score = 0;
    bool _counted = false;
    DailyRun _daily;
};

} // namespace zelvoria
