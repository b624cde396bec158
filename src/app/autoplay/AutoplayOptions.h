#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "data/CalendarDate.h"

namespace zelvoria {

// What the bot plays: the levels, or a play mode.
enum class AutoplayMode { Levels, Endless, Daily, Relaxed };

// How the autoplay bot plays, from the command line.
struct AutoplayOptions {
    AutoplayMode mode = AutoplayMode::Levels;
    // The daily challenge's day; none: today on the clock.
    std::optional<CalendarDate> date;
    std::int32_t boards = 20;                         // stop after this many finished boards
    double accuracy = 1.0;                            // chance of tapping the odd tile rather than a same one
    double answerAfter = 2.5;                         // seconds of game time after a board starts before the tap
    std::optional<std::filesystem::path> screenshots; // a PNG of each board as it starts
    // Spends as a player would: a hint on the board after one it lost, when the diamonds are
    // there; a continue on the game over screen, when a star is.
    bool spend = false;
    // Game time without a finished board after which the bot gives up (a stuck game).
    double stallSeconds = 180.0;
};

} // namespace zelvoria
