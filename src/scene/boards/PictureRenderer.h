#pragma once
// Paints the pictures content/levels.json asks for: board pictures from their recipes, and level
// buttons (a light card that the levels menu tints, with the level's emoji on it).

#include "scene/boards/GlyphSource.h"
#include "scene/boards/Image.h"
#include "scene/content/PictureRecipe.h"

namespace zelvoria::boards {

inline constexpr int kBoardPictureSize = 128;
inline constexpr int kLevelButtonSize = 192;
// A board picture's emoji fills this much of its width, leaving room to rotate and grow.
inline constexpr double kEmojiFill = 0.84;

[[nodiscard]] Image RenderBoardPicture(GlyphSource& font, const PictureRecipe& recipe);
[[nodiscard]] Image RenderLevelButton(GlyphSource& font, const PictureRecipe& recipe);

} // namespace zelvoria::boards
