#pragma once
// The level completed screen's sounds.

#include "shell/SoundClip.h"

namespace zelvoria {

struct LevelCompletedMenuConfiguration {
    SoundClip nextLevelBeginsSound;
    SoundClip hearbeatSound;
};

} // namespace zelvoria
