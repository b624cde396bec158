#pragma once

#include <filesystem>
#include <functional>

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
    std::function<bool(const engine::CapturedImage&, const std::filesystem::path&)> writePng;
};

} // namespace zelvoria
