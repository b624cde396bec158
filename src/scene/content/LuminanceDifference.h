#pragma once
// How different two pictures look to someone who sees no colour: both are laid over the board's
// background, and the relative luminance (Rec. 709 weights of linearised sRGB) is compared pixel by
// pixel. The result is the mean absolute difference, from 0 (the same brightness everywhere) to 1.

#include "scene/content/RgbaColor.h"
#include "scene/content/RgbaPicture.h"

namespace zelvoria {

// Below this an odd picture is too hard to tell from the same picture without colour vision.
inline constexpr double kMinimumLuminanceDifference = 0.010;

// Relative luminance of an sRGB colour (channels 0..1), in 0..1.
[[nodiscard]] double RelativeLuminance(float red, float green, float blue);

// Pictures of different sizes are compared as the board shows them: stretched over the same tile.
[[nodiscard]] double MeanLuminanceDifference(const RgbaPicture& same, const RgbaPicture& odd,
                                             const RgbaColor& background);

} // namespace zelvoria
