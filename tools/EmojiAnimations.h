#pragma once
// The twelve named animations the game plays (markers, hearts, the star, the loading figure…), each
// a loop drawn from its emoji: frame i shows the phase i / frameCount, so the last frame leads back
// into the first.

#include "EmojiFont.h"
#include "Image.h"

#include <string_view>
#include <vector>

namespace tools {

inline constexpr int kAnimationFrameSize = 128;

// Throws std::invalid_argument for a name without a drawing.
[[nodiscard]] std::vector<Image> RenderNamedAnimation(EmojiFont& font, std::string_view name, int frameCount);

} // namespace tools
