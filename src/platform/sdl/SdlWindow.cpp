#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
std::vector<ScreenRect> DisplayBounds() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(index, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}
} // namespace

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
    int width = options.width;
    int height = options.height;
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    if (options.placement) {
        width = options.placement->width;
        height = options.placement->height;
        if (LiesOnADisplay(options.placement->x, options.placement->y, DisplayBounds())) {
            x = options.placement->x;
            y = options.placement->y;
        }
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window.reset(SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags));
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
    if (options.placement && options.placement->fullscreen) {
        ToggleFullscreen();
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

namespace platform {

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::ToggleFullscreen() {
    if (IsFullscreen()) {
        if (SDL_SetWindowFullscreen(_window.get(), 0) == 0 && _windowedPlace) {
            // Put back as it was: with no window manager to do it, SDL would keep the display's size.
            SDL_SetWindowSize(_window.get(), _windowedPlace->width, _windowedPlace->height);
            SDL_SetWindowPosition(_window.get(), _windowedPlace->x, _windowedPlace->y);
            _windowedPlace.reset();
        }
        return;
    }
    const WindowPlacement place = Placement();
    if (SDL_SetWindowFullscreen(_window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        _windowedPlace = place;
    }
}

WindowPlacement SdlWindow::Placement() const {
    const bool fullscreen = IsFullscreen();
    if (fullscreen && _windowedPlace) {
        WindowPlacement place = *_windowedPlace;
        place.fullscreen = true;
        return place;
    }
    WindowPlacement place;
    SDL_GetWindowPosition(_window.get(), &place.x, &place.y);
    SDL_GetWindowSize(_window.get(), &place.width, &place.height);
    place.fullscreen = fullscreen;
    return place;
}

} // namespace platform
