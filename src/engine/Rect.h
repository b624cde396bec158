/*
 * A plain value type whose corners and centre are computed from the stored corner and size on each
 * call.
 */
#pragma once

#include "engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so two rectangles that share an edge both contain its
    // points. A negative width or height contains nothing.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
