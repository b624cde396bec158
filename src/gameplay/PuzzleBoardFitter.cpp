/*
 * Works out a board's square from the parent's size and the insets, writes it into the board's
 * rectangle, then divides the width among the grid's columns.
 */
#include "gameplay/PuzzleBoardFitter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "gameplay/PuzzleBoardArea.h"

namespace zelvoria {

void PuzzleBoardFitter::Fit() {
    engine::RectTransform* rect = transform();
    PuzzleBoardInsets insets{insetLeft, insetRight, insetTop, insetBottom};
    if (const engine::GameObject* holder = gameObject()->parent()) {
        if (const auto* area = holder->GetComponent<PuzzleBoardArea>()) {
            insets = area->GetInsets();
        }
    }
    const engine::Vector2 parent = rect->ParentSize();
    // The floor of 1 keeps sizes positive when the insets exceed the parent.
    const engine::Vector2 space{std::max(1.0f, parent.x - insets.left - insets.right),
                                std::max(1.0f, parent.y - insets.top - insets.bottom)};
    const float side = std::max(1.0f, std::min({space.x, space.y, maxSide}));
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // The pivot is the centre, hence the half sides. A 400 by 700 parent with insets of 12 leaves
    // 376 by 676: side 376, centre at (200, 350) for verticalPlace 0.5.
    rect->anchoredPosition = {insets.left + space.x * 0.5f,
                              insets.bottom + side * 0.5f + (space.y - side) * verticalPlace};
    rect->sizeDelta = {side, side};
    if (auto* grid = gameObject()->GetComponent<engine::GridLayoutGroup>()) {
        const int columns = std::max(1, grid->constraintCount);
        // Four columns with padding 8 and spacing 4 on a side of 376 leave 348, so cells of 87.
        const float across =
            side - grid->padding.left - grid->padding.right - grid->spacing.x * static_cast<float>(columns - 1);
        const float cell = std::max(1.0f, across / static_cast<float>(columns));
        grid->cellSize = {cell, cell};
    }
}

} // namespace zelvoria
