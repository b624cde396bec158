#include "platform/sdl/SdlVideoSubsystem.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr const char* kOffscreenDriver = "offscreen";
} // namespace

SdlVideoSubsystem::SdlVideoSubsystem(VideoDriver driver) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // SDL blocks the screen saver by default; the game asks for it explicitly instead
        // (SetKeepScreenAwake), so start from the desktop's own setting.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // On Android the back key must reach the game, which shows its exit question.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (driver == VideoDriver::Offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
        } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
                   wayland != nullptr && *wayland != '\0' && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            // In a Wayland session the game is a Wayland client; X (through Xwayland, or a plain X
            // session) is the fallback when the Wayland driver cannot start. A driver the user
            // names in SDL_VIDEODRIVER is theirs.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
        }
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        throw std::runtime_error(std::string("Could not start SDL video: ") + SDL_GetError() +
                                 (driver == VideoDriver::Offscreen
                                      ? ""
                                      : " (no display? run with --headless, or set SDL_VIDEODRIVER=offscreen)"));
    }
    if (driver == VideoDriver::Offscreen && !IsOffscreenRunning()) {
        const char* current = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error(std::string("Offscreen drawing was asked for, but SDL already runs on the '") +
                                 (current != nullptr ? current : "?") + "' video driver; close every window first");
    }
}

SdlVideoSubsystem::~SdlVideoSubsystem() { SDL_QuitSubSystem(kSubsystems); }

bool SdlVideoSubsystem::IsOffscreenRunning() {
    const char* current = SDL_GetCurrentVideoDriver();
    return current != nullptr && std::strcmp(current, kOffscreenDriver) == 0;
}

} // namespace platform
