#pragma once

namespace platform {

enum class VideoDriver {
    Default,   // whatever SDL picks (or SDL_VIDEODRIVER names): a real window on a desktop
    Offscreen, // no display needed; windows are drawn in memory by the software renderer
};

// Keeps SDL's video and event subsystems running while alive. SDL counts nested starts, so every
// window, renderer and input source holds one and the last to go shuts SDL down.
// Main thread only.
class SdlVideoSubsystem {
public:
    // Throws std::runtime_error when SDL cannot start, or when `Offscreen` is asked for while SDL
    // already runs on another driver.
    explicit SdlVideoSubsystem(VideoDriver driver);
    ~SdlVideoSubsystem();
    SdlVideoSubsystem(const SdlVideoSubsystem&) = delete;
    SdlVideoSubsystem& operator=(const SdlVideoSubsystem&) = delete;

    [[nodiscard]] static bool IsOffscreenRunning();
};

} // namespace platform
