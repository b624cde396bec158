#pragma once
// The paused screen's sound.

#include "shell/SoundClip.h"

namespace zelvoria {

struct GamePausedMenuConfiguration {
    SoundClip snooringSound;
};

} // namespace zelvoria
