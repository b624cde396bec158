#pragma once
// The kind of difference of a board, read from how its two pictures are painted.

#include "gameplay/level/PuzzleDifference.h"
#include "scene/content/PictureRecipe.h"

namespace zelvoria {

// What the odd picture's recipe does that the same picture's does not; the first difference found
// in the order of PuzzleDifference, so another emoji counts before any change to it.
[[nodiscard]] PuzzleDifference DifferenceOf(const PictureRecipe& same, const PictureRecipe& odd);

} // namespace zelvoria
