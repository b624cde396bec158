#pragma once

#include "engine/Component.h"

namespace zelvoria {

// How far a board keeps from the edges of the panel it is cloned under, in canvas units.
struct PuzzleBoardInsets {
    float left = 12;
    float right = 12;
    float top = 12;
    float bottom = 12;
};

// On the panel boards are cloned under: the part of it the head-up display leaves free, for a
// tall window (counters above the board) and a wide one (counters in a column beside it). A board
// asks on every fit, so it follows a resized window at once.
class PuzzleBoardArea : public engine::Component {
public:
    PuzzleBoardInsets tall;
    PuzzleBoardInsets wide;

    [[nodiscard]] PuzzleBoardInsets GetInsets() const;
};

} // namespace zelvoria
