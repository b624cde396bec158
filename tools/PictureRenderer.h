#pragma once
// Paints the pictures content/levels.json asks for: board pictures from their recipes, and level
// buttons (a light card that the levels menu tints, with the level's emoji on it).

#include "EmojiFont.h"
#include "Image.h"
#include "scene/content/PictureRecipe.h"

namespace tools {

inline constexpr int kBoardPictureSize = 128;
inline constexpr int kLevelButtonSize = 192;

[[nodiscard]] Image RenderBoardPicture(EmojiFont& font, const zelvoria::PictureRecipe& recipe);
[[nodiscard]] Image RenderLevelButton(EmojiFont& font, const zelvoria::PictureRecipe& recipe);

} // namespace tools
