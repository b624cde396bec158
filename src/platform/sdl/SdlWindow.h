#pragma once

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlVideoSubsystem.h"
#include "platform/sdl/WindowPlacement.h"

#include <SDL.h>
#include <optional>
#include <string>
#include <utility>

namespace platform {

struct SdlWindowOptions {
    int width = 540; // window size in screen coordinates (a high-DPI display may have more pixels)
    int height = 960;
    std::string title = "Zelvoria";
    // Draw in memory with no display (SDL's offscreen driver and the software renderer): headless
    // screenshots with real pixels.
    bool offscreen = false;
    bool resizable = true;
    // The smallest size the player can make the window, in screen coordinates; 0: no limit. A
    // window asked for smaller than this opens at this size.
    int minimumWidth = 0;
    int minimumHeight = 0;
    // Where the window was at the end of the last run (as Placement() gave it): its size replaces
    // width × height, its frame's corner is put there when that lies on a display, and it opens
    // fullscreen again if it was.
    std::optional<WindowPlacement> placement;
    // A first window (no placement, no size asked for): width × height, the size on a 96 dpi
    // desktop, are scaled to the desktop's scale factor (DisplayScale.h; a driver that scales
    // windows itself, Wayland with high-DPI allowed, gets them as they are and draws at its
    // pixels), and the window fits the work area of its display (the screen less its panels)
    // with its frame, smaller and of the same shape on a small screen.
    bool fitToWorkArea = false;
};

// The game's one window. An SdlRenderer draws into it and an SdlInput reads its events; both must
// be destroyed before it. Main thread only.
class SdlWindow {
public:
    explicit SdlWindow(const SdlWindowOptions& options = {}); // throws std::runtime_error
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* Handle() const { return _window.get(); }
    [[nodiscard]] bool IsOffscreen() const { return _offscreen; }

    // Size in screen coordinates, as the desktop reports the window and its mouse events.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    // Size in pixels: larger than Width × Height on a high-DPI display.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

    void SetSize(int width, int height);
    // The limit set at creation, 0 × 0 for none.
    [[nodiscard]] std::pair<int, int> MinimumSize() const;
    void SetTitle(const std::string& title);

    // Desktop fullscreen: the window covers its display at the display's own resolution.
    [[nodiscard]] bool IsFullscreen() const;
    void ToggleFullscreen();
    // The size it has as a window and the place of its frame's corner (both kept while
    // fullscreen), and whether it is fullscreen: what options.placement takes to open it again so.
    [[nodiscard]] WindowPlacement Placement() const;

private:
    // Position and size of the inside of the window, as SDL reports them.
    [[nodiscard]] WindowPlacement ClientPlace() const;
    // How far the inside lies from the frame's corner (left, top) the window manager drew.
    [[nodiscard]] std::pair<int, int> FrameOffset() const;

    SdlVideoSubsystem _video;
    WindowHandle _window;
    bool _offscreen = false;
    // The window's own place, taken as it goes fullscreen: SDL reports the display's while fullscreen.
    std::optional<WindowPlacement> _windowedPlace;
    std::pair<int, int> _windowedFrame{0, 0};
};

} // namespace platform
