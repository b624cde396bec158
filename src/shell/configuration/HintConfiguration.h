#pragma once
// The show-target hint's price and the sound of too few diamonds.

#include <cstdint>

#include "shell/SoundClip.h"

namespace zelvoria {

struct HintConfiguration {
    std::int32_t showTargetToFindDiamondPrice = 25;
    SoundClip notEnoughDiamondSound;
};

} // namespace zelvoria
