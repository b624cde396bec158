/*
 * Passes each question about the window on to the current runtime's renderer; without a runtime it
 * answers zero sizes or no image and ignores the keep-awake request, so callers need not check
 * first.
 */
#include "engine/Screen.h"

#include "engine/Runtime.h"

namespace engine {

int Screen::width() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? 0 : runtime->renderer().ScreenWidth();
}

int Screen::height() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? 0 : runtime->renderer().ScreenHeight();
}

void Screen::SetKeepAwake(bool awake) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->renderer().SetKeepScreenAwake(awake);
    }
}

std::optional<CapturedImage> Screen::CaptureFrame() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? std::nullopt : runtime->renderer().CaptureFrame();
}

} // namespace engine
