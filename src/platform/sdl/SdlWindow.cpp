#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

SdlWindow::SdlWindow(const SdlWindowOptions& options)
    : _video(options.offscreen ? VideoDriver::Offscreen : VideoDriver::Default),
      _offscreen(options.offscreen || SdlVideoSubsystem::IsOffscreenRunning()) {
    if (options.width <= 0 || options.height <= 0) {
        throw std::runtime_error("Window size must be positive, got " + std::to_string(options.width) + "x" +
                                 std::to_string(options.height));
    }
    if (_offscreen) {
        // The offscreen driver would otherwise back the software renderer's window surface with GL,
        // which costs about half of every frame and shows nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags));
    if (!_window) {
        throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());
    }
    if (options.minimumWidth > 0 && options.minimumHeight > 0) {
        SDL_SetWindowMinimumSize(_window.get(), options.minimumWidth, options.minimumHeight);
        // Not every desktop grows a window that was made smaller than its new limit.
        const int w = std::max(Width(), options.minimumWidth);
        const int h = std::max(Height(), options.minimumHeight);
        if (w != Width() || h != Height()) {
            SDL_SetWindowSize(_window.get(), w, h);
        }
    }
}

std::pair<int, int> SdlWindow::MinimumSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowMinimumSize(_window.get(), &w, &h);
    return {w, h};
}

int SdlWindow::Width() const {
    int w = 0;
    SDL_GetWindowSize(_window.get(), &w, nullptr);
    return w;
}

int SdlWindow::Height() const {
    int h = 0;
    SDL_GetWindowSize(_window.get(), nullptr, &h);
    return h;
}

int SdlWindow::PixelWidth() const {
    int w = 0;
    SDL_GetWindowSizeInPixels(_window.get(), &w, nullptr);
    return w;
}

int SdlWindow::PixelHeight() const {
    int h = 0;
    SDL_GetWindowSizeInPixels(_window.get(), nullptr, &h);
    return h;
}

void SdlWindow::SetSize(int width, int height) { SDL_SetWindowSize(_window.get(), width, height); }

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window.get(), title.c_str()); }

} // namespace platform
