#pragma once
// The browser page the web build plays in: the page's side lives in WebPage.js. Main thread only.

#include <string>

namespace platform::web {

// The page's size in CSS pixels and the device's pixel ratio.
struct Viewport {
    int width = 0;
    int height = 0;
    double pixelRatio = 1.0;
};
[[nodiscard]] Viewport CurrentViewport();

// The page's WebGL draws the game: SDL's OpenGL ES renderer, asked for by name, so the desktop's
// look for a graphics card (a page has no /dev/dri) does not send it to the software renderer.
// Call before the renderer is made.
void DrawWithWebGl();

// Hands the page's events to the game as the desktop's: Escape and the browser's Back become the back
// key (a history entry keeps Back on the page), the page hidden loses the focus (a running board pauses)
// and silences the sound, the canvas follows the viewport at the pixel ratio, and the first tap wakes
// the sound (browsers keep it silent until then). Call once, after the window exists.
void ListenToPage();

} // namespace platform::web
