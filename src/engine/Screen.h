#pragma once

#include <optional>

#include "engine/Render.h"

namespace engine {

// The window as the renderer sees it, asked afresh on every call (a resized window answers the
// new size at once). 0 × 0 without a running engine.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Keeps the display from dimming or sleeping while the game runs.
    static void SetKeepAwake(bool awake);
    // The last drawn frame; read it after WaitForEndOfFrame to get the current one.
    [[nodiscard]] static std::optional<CapturedImage> CaptureFrame();
};

} // namespace engine
