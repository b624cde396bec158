#pragma once

#include "engine/Render.h"
#include "engine/Vector2.h"

namespace engine {

// Where content sits in a box: labels inside their rectangle, a grid's cells inside its padding.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Fractions across (0 left … 1 right) and down (0 top … 1 bottom).
[[nodiscard]] constexpr Vector2 AnchorFractions(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

[[nodiscard]] constexpr TextAlignH HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
    case 0: return TextAlignH::Left;
    case 1: return TextAlignH::Center;
    default: return TextAlignH::Right;
    }
}

[[nodiscard]] constexpr TextAlignV VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
    case 0: return TextAlignV::Top;
    case 1: return TextAlignV::Middle;
    default: return TextAlignV::Bottom;
    }
}

} // namespace engine
