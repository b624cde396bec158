#include "platform/sdl/SdlEventWait.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A registered event of our own: the input source passes over events it does not know.
Uint32 WakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

} // namespace

bool CanWaitForEvents() { return SDL_WasInit(SDL_INIT_JOYSTICK) == 0 || SDL_NumJoysticks() == 0; }

void WaitForEvent(double seconds) {
    (void)WakeEventType(); // registered on the main thread, before any other thread can post
    const double milliseconds = std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000.0);
    // A null event leaves what came in the queue.
    (void)SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
}

void WakeEventWait() {
    const Uint32 type = WakeEventType();
    if (type == static_cast<Uint32>(-1)) {
        return;
    }
    SDL_Event event{};
    event.type = type;
    (void)SDL_PushEvent(&event);
}

} // namespace platform
