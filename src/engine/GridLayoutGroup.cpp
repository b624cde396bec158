/*
 * Works out column and row counts from the active children, then writes anchors, size and position
 * into each child's transform. SetLayout and CellCounts take their child count from the same
 * activeSelf test, so a hidden child leaves no gap. Nothing is kept between calls.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

int GridLayoutGroup::ActiveChildCount() const {
    int count = 0;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        if (gameObject()->GetChild(i)->activeSelf()) {
            ++count;
        }
    }
    return count;
}

Vector2 GridLayoutGroup::CellCounts() const {
    const int n = ActiveChildCount();
    const Vector2 size = transform()->RectSize();
    int columns = 1;
    int rows = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        // Rounds up so a part-filled row still counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        rows = std::max(1, (n + columns - 1) / columns);
        break;
    case Constraint::FixedRowCount:
        rows = std::max(1, constraintCount);
        columns = std::max(1, (n + rows - 1) / rows);
        break;
    case Constraint::Flexible: {
        // Columns have one gap fewer than cells, so one extra spacing makes the division come out
        // even: width 320, cells 100 and spacing 10 give 330 / 110 = 3. The small addition keeps
        // float rounding from losing the last column.
        const float across = size.x - padding.left - padding.right + spacing.x + 0.001f;
        const float step = cellSize.x + spacing.x;
        // A step of zero or less can't divide the width, so all children go in one row.
        columns = step <= 0 ? std::max(1, n) : std::max(1, static_cast<int>(std::floor(across / step)));
        columns = std::clamp(columns, 1, std::max(1, n));
        rows = std::max(1, (n + columns - 1) / columns);
        break;
    }
    }
    return {static_cast<float>(columns), static_cast<float>(rows)};
}

void GridLayoutGroup::SetLayout() {
    const int n = ActiveChildCount();
    if (n == 0) {
        return;
    }
    const Vector2 counts = CellCounts();
    const auto columns = static_cast<int>(counts.x);
    const auto rows = static_cast<int>(counts.y);
    const int usedColumns = std::min(columns, n);
    // Only occupied rows count towards alignment: with 4 fixed rows and 2 children there is one
    // column and 2 used rows.
    const int usedRows = std::min(rows, (n + columns - 1) / columns);
    const Vector2 size = transform()->RectSize();
    const Vector2 required{static_cast<float>(usedColumns) * cellSize.x +
                               static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 align = AnchorFractions(childAlignment);
    const float startX = padding.left + (size.x - padding.left - padding.right - required.x) * align.x;
    const float startY = padding.top + (size.y - padding.top - padding.bottom - required.y) * align.y;
    int index = 0;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (!child->activeSelf()) {
            continue;
        }
        RectTransform& cell = *child->transform();
        const int column = index % columns;
        const int row = index / columns;
        const float left = startX + (cellSize.x + spacing.x) * static_cast<float>(column);
        const float top = startY + (cellSize.y + spacing.y) * static_cast<float>(row);
        cell.anchorMin = {0, 1};
        cell.anchorMax = {0, 1};
        cell.sizeDelta = cellSize;
        // Positions run from the parent's top-left corner to the cell's pivot, with y negative
        // downwards: a 100 by 100 cell at left 0, top 0 with a centred pivot lands at (50, -50).
        cell.anchoredPosition = {left + cellSize.x * cell.pivot.x, -(top + cellSize.y * (1 - cell.pivot.y))};
        ++index;
    }
}

} // namespace engine
