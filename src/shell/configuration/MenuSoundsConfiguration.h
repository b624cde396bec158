#pragma once
// The sounds of every screen's buttons.

#include "shell/SoundClip.h"

namespace zelvoria {

struct MenuSoundsConfiguration {
    SoundClip buttonClickedSound;
    SoundClip buttonBackClickedSound;
};

} // namespace zelvoria
