// What the display shows of a window drawn with SDL's software renderer, read back from the X server:
// after frames that each send only their changed parts, it is still the whole frame. Run under Xvfb
// with SDL's X11 driver by the build's display tests; elsewhere there is no display to read.

#include "platform/sdl/FrameProbe.h"
#include "platform/sdl/RendererFixture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// After the test framework: X's headers define None, Bool and Status as macros.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

using Draw = testing_support::RendererFixture;

engine::DrawList Menu() {
    return Draw::Listing({0.2f, 0.3f, 0.4f, 1},
                         {Draw::Quad(120, 40, 200, 50, {0.9f, 0.5f, 0.1f, 1}),
                          Draw::Label("Title", 20, 25, 200, 30, 22), Draw::Quad(60, 160, 40, 40, {1, 0, 0, 1}),
                          Draw::Quad(180, 280, 60, 30, {0.1f, 0.8f, 0.3f, 1}),
                          Draw::Label("Play", 20, 265, 200, 30, 22)});
}

// The window's pixels as the X server holds them.
engine::CapturedImage DisplayPixels(SDL_Window* window) {
    engine::CapturedImage image;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        ADD_FAILURE() << "not an X window: " << SDL_GetError();
        return image;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    XImage* pixels = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                               static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (pixels == nullptr) {
        ADD_FAILURE() << "the X server gave no pixels";
        return image;
    }
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) {
            return 0;
        }
        while ((mask & 1) == 0) {
            mask >>= 1;
            pixel >>= 1;
        }
        return static_cast<int>((pixel & mask) * 255 / mask);
    };
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.rgb.push_back(static_cast<std::uint8_t>(channel(pixel, pixels->red_mask)));
            image.rgb.push_back(static_cast<std::uint8_t>(channel(pixel, pixels->green_mask)));
            image.rgb.push_back(static_cast<std::uint8_t>(channel(pixel, pixels->blue_mask)));
        }
    }
    XDestroyImage(pixels);
    return image;
}

// Pixels where the two differ by more than the display's rounding.
std::size_t Differing(const engine::CapturedImage& a, const engine::CapturedImage& b) {
    if (a.width != b.width || a.height != b.height) {
        ADD_FAILURE() << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
        return a.rgb.size() + b.rgb.size();
    }
    std::size_t differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            differing +=
                testing_support::Near(testing_support::PixelAt(a, x, y), testing_support::PixelAt(b, x, y), 1) ? 0 : 1;
        }
    }
    return differing;
}

// Lets the X server map the window and SDL hear of it, so no late exposure redraws a frame whole.
void Settle(platform::SdlRenderer& renderer, const engine::DrawList& list) {
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        renderer.Render(list);
        SDL_Delay(10);
    }
}

TEST(SdlWindowPixels, TheDisplayShowsTheWholeFrameAfterFramesThatSentOnlyTheirChangedParts) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::string(driver) != "x11") {
        GTEST_SKIP() << "needs an X display (the build's display tests run this under Xvfb)";
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    platform::SdlWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    platform::SdlWindow window(options);
    platform::SdlRenderer renderer(window);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_EQ(renderer.RendererName(), "software");
    engine::DrawList list = Menu();
    Settle(renderer, list);
    ASSERT_EQ(Differing(DisplayPixels(window.Handle()), renderer.CaptureFrame().value()), 0u);

    const std::vector<std::pair<std::string, std::function<void(engine::DrawList&)>>> changes{
        {"a fill moves", [](engine::DrawList& l) { std::get<engine::DrawQuad>(l.commands[2]).centerX += 30; }},
        {"the title and the bottom label change",
         [](engine::DrawList& l) {
             std::get<engine::DrawText>(l.commands[1]).text = "Other";
             std::get<engine::DrawText>(l.commands[4]).text = "Go";
         }},
        {"a fill at the bottom changes colour",
         [](engine::DrawList& l) {
             std::get<engine::DrawQuad>(l.commands[3]).color = {1, 1, 0, 1};
         }},
        {"the fill moves back", [](engine::DrawList& l) { std::get<engine::DrawQuad>(l.commands[2]).centerX -= 30; }},
    };
    // One change after another on the same window, so a part left unsent shows as stale pixels later.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(list);
        const std::uint64_t before = renderer.PresentedFrameCount();
        renderer.Render(list);
        ASSERT_EQ(renderer.PresentedFrameCount(), before + 1);
        const SDL_Rect box = renderer.LastDrawnArea();
        EXPECT_LT(box.w * box.h, kWidth * kHeight) << "drawn whole, so this shows nothing of a partial frame";
        EXPECT_EQ(Differing(DisplayPixels(window.Handle()), renderer.CaptureFrame().value()), 0u)
            << "the display shows something else than the frame";
    }
}

} // namespace
