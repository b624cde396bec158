#include "platform/web/WebPage.h"

#include "platform/web/BrowserCalls.h"

#include <SDL.h>

namespace platform::web {
namespace {

void PushKey(SDL_Keycode key) {
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }
}

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&event);
}

} // namespace

Viewport CurrentViewport() {
    Viewport viewport;
    viewport.width = zelvoria_web_viewport(0);
    viewport.height = zelvoria_web_viewport(1);
    viewport.pixelRatio = emscripten_get_device_pixel_ratio();
    return viewport;
}

} // namespace platform::web

// Called by the page (WebPage.js, the shell's script).
extern "C" {

void zelvoria_web_back() { platform::web::PushKey(SDLK_ESCAPE); }

void zelvoria_web_visibility(int hidden) {
    platform::web::PushWindowEvent(hidden != 0 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
}
}

namespace platform::web {

void DrawWithWebGl() { SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2"); }

void ListenToPage() { zelvoria_web_listen(); }

} // namespace platform::web
