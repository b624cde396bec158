#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/engine/Render.h"

namespace platform {
class IClock;
}

namespace zelvoria {

// What the game manager needs from the platform, handed in by the scene builder like any other
// scene reference.
struct GameServices {
    platform::IClock* clock = nullptr;
    // The application's data folder; development screenshots go there.
    std::filesystem::path dataFolder;
    // The frame just drawn, read at the end of the frame; none where nothing is drawn.
    std::function<std::optional<engine::CapturedImage>()> captureScreen;
    std::function<bool(const engine::CapturedImage&, const std::filesystem::path&)> writePng;
};

} // namespace zelvoria
