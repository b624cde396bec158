#pragma once
// The painter's affine map lives with the board painter the game shares (scene/boards).

#include "scene/boards/Affine.h"

namespace tools {
using zelvoria::boards::Affine;
using zelvoria::boards::Point;
} // namespace tools
