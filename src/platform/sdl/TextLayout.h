#pragma once
// Line breaking and box alignment of labels, apart from any font so it can be checked with a
// made-up measure.

#include "engine/Render.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TextLayout {
public:
    // Width in pixels of one line of text.
    using MeasureWidth = std::function<int(const std::string& line)>;

    // Splits at every '\n'; with maxWidth > 0, also between words so that no line is wider than
    // maxWidth. A word wider than maxWidth on its own is split between characters (never inside a
    // UTF-8 sequence). Spaces where a line is broken are dropped.
    [[nodiscard]] static std::vector<std::string> BreakLines(const std::string& text, int maxWidth,
                                                             const MeasureWidth& measure);

    // Where content of `contentSize` starts inside a box; content larger than the box overflows
    // on the side(s) away from the alignment.
    [[nodiscard]] static float AlignedStart(float boxStart, float boxSize, float contentSize, engine::TextAlignH align);
    [[nodiscard]] static float AlignedStart(float boxStart, float boxSize, float contentSize, engine::TextAlignV align);
};

} // namespace platform
