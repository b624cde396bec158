/*
 * Small calls between the game and its browser page: viewport queries and the request to listen go
 * out, while Back presses and visibility changes come in and are queued as platform events.
 */
#include "platform/web/WebPage.h"

#include "platform/sdl/SdlQueuedEvents.h"
#include "platform/web/BrowserCalls.h"

namespace platform::web {

Viewport CurrentViewport() {
    Viewport viewport;
    viewport.width = zelvoria_web_viewport(0);
    viewport.height = zelvoria_web_viewport(1);
    viewport.pixelRatio = emscripten_get_device_pixel_ratio();
    return viewport;
}

void DrawWithWebGl() { AskForRenderDriver("opengles2"); }

void ListenToPage() { zelvoria_web_listen(); }

} // namespace platform::web

// Called by the page (WebPage.js, the shell's script).
extern "C" {

void zelvoria_web_back() { platform::QueueBackKeyPress(); }

// Hidden 0 becomes focus gained, anything else focus lost.
void zelvoria_web_visibility(int hidden) { platform::QueueWindowFocus(hidden == 0); }
}
