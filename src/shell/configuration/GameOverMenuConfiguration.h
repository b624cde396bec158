#pragma once
// The game over screen's part: its sounds and the continue's price.

#include <cstdint>

#include "shell/SoundClip.h"

namespace zelvoria {

struct GameOverMenuConfiguration {
    SoundClip gameOverSound;
    SoundClip fireSound;
    SoundClip notEnoughStarSound;
    std::int32_t continueLevelStarPrice = 1;
};

} // namespace zelvoria
