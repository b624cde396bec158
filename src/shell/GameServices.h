#pragma once

#include <filesystem>
#include <functional>

#include "engine/Render.h"

namespace platform {
class IClock;
class IShareSheet;
} // namespace platform

namespace zelvoria {

// What the game manager needs from the platform, handed in by the scene builder like any other
// scene reference.
struct GameServices {
    platform::IClock* clock = nullptr;
    // The application's data folder; development screenshots go there.
    std::filesystem::path dataFolder;
    // The temporary cache folder; the picture handed to the share sheet goes there.
    std::filesystem::path cacheFolder;
    platform::IShareSheet* shareSheet = nullptr;
    std::function<bool(const engine::CapturedImage&, const std::filesystem::path&)> writePng;
};

} // namespace zelvoria
