#pragma once
// Every screen's background colour in each scheme.

#include "engine/Render.h"

namespace zelvoria {

struct ScreenColorsConfiguration {
    engine::Color darkModeOnMainBGColor{};
    engine::Color darkModeOffMainBGColor{};
};

} // namespace zelvoria
