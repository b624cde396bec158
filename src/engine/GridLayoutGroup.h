#pragma once

#include "engine/Component.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children in cells, row by row from the upper left, in child order. With a
// fixed column (or row) count the other count follows from the number of children; flexible fits
// as many columns as the width allows. The block of cells is aligned inside the padding.
class GridLayoutGroup final : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Applies the layout now (the frame does it before every drawing).
    void SetLayout();
    // Columns and rows the current children take.
    [[nodiscard]] Vector2 CellCounts() const;

private:
    [[nodiscard]] int ActiveChildCount() const;
};

} // namespace engine
