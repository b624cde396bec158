#include "platform/sdl/SdlWindow.h"

#include "engine/Log.h"
#include "platform/sdl/DisplayScale.h"

#ifndef __EMSCRIPTEN__
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

namespace {
// The density the desktop tells X programs, from the server's resources; 0 when not told.
float DesktopDpiOfX() {
#ifdef __EMSCRIPTEN__
    return 0; // a page has no X server: its scale is the browser's pixel ratio
#else
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    const float dpi = XftDpiIn(XResourceManagerString(display));
    XCloseDisplay(display);
    return dpi;
#endif
}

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
    // Before the window is up its frame is not known: room is kept for a usual title bar, and the
    // real frame is looked at once it is there.
    constexpr int kUsualTitleBar = 32;
    constexpr int kUsualBorder = 2;
    const std::pair<int, int> minimum{options.minimumWidth, options.minimumHeight};
    SDL_Rect workArea{};
    const bool fit = options.fitToWorkArea && !options.placement && !_offscreen &&
                     SDL_GetDisplayUsableBounds(0, &workArea) == 0 && workArea.w > 0 && workArea.h > 0;
    const ScreenRect work{workArea.x, workArea.y, workArea.w, workArea.h};
    if (fit) {
        // The size asked for is the one on a 96 dpi desktop: first it is made this desktop's.
        const char* driver = SDL_GetCurrentVideoDriver();
        // Wayland keeps sizes in the desktop's own units and hands the game the pixels of its scale.
        const bool scalesItself = driver != nullptr && std::string_view(driver) == "wayland";
        const bool x11 = driver != nullptr && std::string_view(driver) == "x11";
        float dpi = 0;
        if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) {
            dpi = 0;
        }
        const float scale = scalesItself ? 1.0f
                                         : DesktopScaleFactor(std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"),
                                                              x11 ? DesktopDpiOfX() : 0.0f, dpi);
        width = static_cast<int>(std::lround(static_cast<float>(width) * scale));
        height = static_cast<int>(std::lround(static_cast<float>(height) * scale));
        engine::Log::Info("Window: " + std::to_string(width) + " x " + std::to_string(height) + " at a scale of " +
                          std::to_string(scale).substr(0, 4) + " before it is fitted to the work area (" +
                          std::to_string(workArea.w) + " x " + std::to_string(workArea.h) + ", " +
                          std::to_string(static_cast<int>(dpi)) + " dpi)");
    }
    // The size the window is fitted from, in this desktop's scale.
    const int wantedWidth = width;
    const int wantedHeight = height;
    if (fit) {
        const ScreenRect fitted = FitToWorkArea(width, height, work, kUsualTitleBar, kUsualBorder, minimum);
        x = fitted.x;
        y = fitted.y;
        width = fitted.width;
        height = fitted.height;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window.reset(SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags));
    if (!_window) {
        throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());
    }
    if (!_offscreen) {
        const char* driver = SDL_GetCurrentVideoDriver();
        engine::Log::Info(std::string("Video: SDL's ") + (driver != nullptr ? driver : "unknown") + " driver");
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
    if (fit) {
        // Window managers put a new window's frame, not its drawable part, where it was asked for;
        // placed again now, with the frame it really has when the desktop says, the whole window
        // lies inside the work area.
        int top = kUsualTitleBar;
        int left = kUsualBorder;
        int bottom = kUsualBorder;
        int right = kUsualBorder;
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(_window.get(), &top, &left, &bottom, &right) != 0) {
            top = kUsualTitleBar;
            left = right = bottom = kUsualBorder;
        }
        const ScreenRect fitted =
            FitToWorkArea(wantedWidth, wantedHeight, work, top, std::max({left, right, bottom}), minimum);
        SDL_SetWindowSize(_window.get(), fitted.width, fitted.height);
        SDL_SetWindowPosition(_window.get(), fitted.x, fitted.y);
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
            // SDL moves the frame to the position given less the frame it knows of, and until the
            // window manager's note of the frame drawn anew comes in, that is the fullscreen
            // window's none: aim at the frame's corner through what SDL believes now.
            const std::pair<int, int> believed = FrameOffset();
            SDL_SetWindowPosition(_window.get(), _windowedPlace->x - _windowedFrame.first + believed.first,
                                  _windowedPlace->y - _windowedFrame.second + believed.second);
            _windowedPlace.reset();
        }
        return;
    }
    const WindowPlacement place = ClientPlace();
    const std::pair<int, int> frame = FrameOffset();
    if (SDL_SetWindowFullscreen(_window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        _windowedPlace = place;
        _windowedFrame = frame;
    }
}

WindowPlacement SdlWindow::ClientPlace() const {
    WindowPlacement place;
    SDL_GetWindowPosition(_window.get(), &place.x, &place.y);
    SDL_GetWindowSize(_window.get(), &place.width, &place.height);
    return place;
}

std::pair<int, int> SdlWindow::FrameOffset() const {
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(_window.get(), &top, &left, nullptr, nullptr) != 0) {
        return {0, 0}; // no decoration known, as on Wayland or with no window manager
    }
    return {left, top};
}

WindowPlacement SdlWindow::Placement() const {
    // SDL learns the frame and the window's place from the window manager's events: take in those
    // already sent, or a window just back from fullscreen would still be taken as frameless.
    SDL_PumpEvents();
    const bool fullscreen = IsFullscreen();
    const bool windowedKept = fullscreen && _windowedPlace;
    WindowPlacement place = windowedKept ? *_windowedPlace : ClientPlace();
    const std::pair<int, int> frame = windowedKept ? _windowedFrame : FrameOffset();
    // A new window is placed by its frame's corner, while SDL reports the inside's: kept as the
    // inside's, the window would creep down and right by its title bar at every start.
    place.x -= frame.first;
    place.y -= frame.second;
    place.fullscreen = fullscreen;
    return place;
}

} // namespace platform
