#pragma once
// A windowed game with nothing to do sleeps on the window's events instead of running frames it would
// draw nothing new in. Main thread only, except WakeEventWait.

namespace platform {

// Whether SDL can sleep on its events here: with a joystick open it would poll them every
// millisecond instead, and the frames had better go on as usual.
[[nodiscard]] bool CanWaitForEvents();

// Sleeps until SDL has an event queued (input, focus, a resize, the window exposed) or WakeEventWait
// is called, or until `seconds` have passed. The event stays queued for the input source.
void WaitForEvent(double seconds);

// Ends a WaitForEvent under way, or the next one, at once; safe from any thread (the work another
// thread posts to the main thread calls it).
void WakeEventWait();

} // namespace platform
