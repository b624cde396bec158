#pragma once
// Tests draw with SDL's offscreen driver: real pixels, no display needed.

#include <cstdlib>

namespace testing_support {

inline void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace testing_support
