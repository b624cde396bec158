#pragma once
// Events that reach the game from outside SDL's own sources (a browser page's Back button, the page
// hidden) put on SDL's queue as the desktop's keyboard and window make them, so they take the same
// road through SdlInput and the renderer. Main thread only.

namespace platform {

// One press and release of the back key (Escape).
void QueueBackKeyPress();

// The window the game draws in lost or regained the focus (a running board pauses at the loss).
void QueueWindowFocus(bool focused);

// Asks SDL for its renderer by name (e.g. "opengles2") instead of the one it would choose; call
// before the renderer is made.
void AskForRenderDriver(const char* name);

} // namespace platform
