/*
 * Builds SDL events by hand and pushes them on SDL's queue, where the next poll finds them, and
 * sets SDL's hint for the render driver.
 */
#include "platform/sdl/SdlQueuedEvents.h"

#include <SDL.h>
#include <initializer_list>

namespace platform {

void QueueBackKeyPress() {
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        // Zeroed, so repeat is 0 and SdlInput does not drop it as a held key.
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(SDLK_ESCAPE);
        SDL_PushEvent(&event);
    }
}

void QueueWindowFocus(bool focused) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
    // SDL gives no window the id 0.
    event.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&event);
}

void AskForRenderDriver(const char* name) { SDL_SetHint(SDL_HINT_RENDER_DRIVER, name); }

} // namespace platform
