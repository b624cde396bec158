#pragma once
// The all-levels-completed screen's sounds.

#include "shell/SoundClip.h"

namespace zelvoria {

struct AllLevelsCompletedMenuConfiguration {
    SoundClip collisionSound;
    SoundClip allLevelsCompletedSound;
};

} // namespace zelvoria
