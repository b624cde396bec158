#pragma once
// Where an arrow key takes the keyboard focus, worked out on rectangles in window pixels (x to the
// right, y downwards; a rectangle's x and y are its top-left corner).

#include <cstddef>
#include <optional>
#include <span>

#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// The rectangle an arrow key goes to from `from`: one lying further that way (its middle beyond
// `from`'s edge), those in line with `from` (overlapping it across the direction) before those
// beside it, then the nearest, a step across the direction counting less than a step along it.
// None when nothing lies that way. Among equals the first listed wins.
[[nodiscard]] std::optional<std::size_t> FindFocusNeighbour(const Rect& from, FocusDirection direction,
                                                            std::span<const Rect> candidates);

// Where the focus enters a window of that size when it is not on anything yet: as if it came in
// from beyond the edge the arrow points away from (Down starts at the top, Left at the right),
// level with the window's middle.
[[nodiscard]] std::optional<std::size_t> FindFocusEntry(Vector2 windowSize, FocusDirection direction,
                                                        std::span<const Rect> candidates);

// The rectangle whose centre is nearest `point`; the first among equals (within half a pixel).
[[nodiscard]] std::optional<std::size_t> FindNearestFocus(Vector2 point, std::span<const Rect> candidates);

} // namespace engine
