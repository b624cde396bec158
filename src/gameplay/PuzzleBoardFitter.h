#pragma once

#include "engine/Component.h"

namespace zelvoria {

// On a board: keeps it square, as large as the space its screen leaves it, and sizes the grid's
// cells to fill it. The space is the parent's rectangle less the insets, in canvas units, so a
// board fits any window the canvas grows to; the board is centred across the space and placed in
// its height by verticalPlace. A parent that is a PuzzleBoardArea gives the insets (what its head-up
// display leaves free in the window's current shape); the board's own are for a parent without
// one. Runs again every frame: a resized window refits the board at once.
class PuzzleBoardFitter : public engine::Component {
public:
    float insetLeft = 12;
    float insetRight = 12;
    float insetTop = 12;
    float insetBottom = 12;
    float maxSide = 880; // a tile stays a tile on a very large window
    // Where the board sits in its space when the space is taller than wide: 0 at the bottom, 1 at
    // the top.
    float verticalPlace = 0.5f;

    // A board cloned into a shown screen is fitted before it is first drawn.
    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

    void Fit();
};

} // namespace zelvoria
