#pragma once
// Where a run of the play modes takes its boards from: they are made while the game is played, on
// a worker thread ahead of play, by the scene's board maker (which the game cannot see from here).

#include "data/CalendarDate.h"
#include "engine/Render.h"
#include "gameplay/modes/ModeRun.h"

#include <cstdint>

namespace zelvoria {

struct ModeBoard {
    engine::SpritePtr same;
    engine::SpritePtr odd;
    std::int32_t gridSize = 3; // 3: a 3 × 3 board
    float seconds = 10;        // the board's countdown
};

class IModeBoards {
public:
    virtual ~IModeBoards() = default;
    // Orders the first boards of a run: the endless ladder of the seed, or the date's twelve.
    virtual void Begin(PlayMode mode, const CalendarDate& date, std::uint64_t seed) = 0;
    // The run's next board, in order; it waits only for a board the worker has not made yet (the
    // first of a run), and orders another behind it.
    [[nodiscard]] virtual ModeBoard Next() = 0;
    // The run is over or left: boards not taken are dropped.
    virtual void End() = 0;
};

} // namespace zelvoria
