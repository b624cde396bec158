#pragma once
// The painting helpers live with the board painter the game shares (scene/boards).

#include "Image.h"
#include "scene/boards/Painting.h"

namespace tools {
using zelvoria::boards::Bump;
using zelvoria::boards::CircleCoverage;
using zelvoria::boards::Fraction;
using zelvoria::boards::PaintDisc;
using zelvoria::boards::PaintEllipse;
using zelvoria::boards::PaintSparkle;
using zelvoria::boards::RoundedRectCoverage;
using zelvoria::boards::SmoothStep;
using zelvoria::boards::Wave;
} // namespace tools
