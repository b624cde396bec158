/*
 * Gives drawing tests a window, a renderer and short builders for what they draw. A test calls
 * Open first, builds a DrawList with Listing, Quad and Label, and gets the pixels back from
 * RenderAndCapture or, for a single label, just its box from LabelBox. WindowImage takes the other
 * road: it reads the surface of a window directly, without asking the renderer for a frame.
 */
#pragma once
// An offscreen window and renderer for tests that look at drawn pixels.

#include "platform/sdl/FrameProbe.h"
#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;

inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline const Rgb kBlackRgb{0, 0, 0};

// What a window's own surface shows, as a captured frame: where SDL's software renderer puts a frame
// for the display.
inline engine::CapturedImage WindowImage(SDL_Window* window) {
    engine::CapturedImage image;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // ADD_FAILURE marks the test as failed but does not leave the function, so the image is
    // returned without pixels and the caller runs on.
    if (surface == nullptr || SDL_LockSurface(surface) != 0) {
        ADD_FAILURE() << "no window surface: " << SDL_GetError();
        return image;
    }
    image.width = surface->w;
    image.height = surface->h;
    image.rgb.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 3);
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times bytes per pixel when SDL
        // pads them.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // Starts at zero because a format with fewer than four bytes per pixel fills only part
            // of it. Copying bytes also avoids reading a Uint32 from an unaligned address.
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * bytes, static_cast<std::size_t>(bytes));
            Uint8 r = 0, g = 0, b = 0;
            // Goes through the surface's format, so the image gets red, green, blue in that order
            // however the surface stores them.
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            image.rgb.insert(image.rgb.end(), {r, g, b});
        }
    }
    SDL_UnlockSurface(surface);
    return image;
}

class RendererFixture : public ::testing::Test {
protected:
    void Open(int width, int height, platform::SdlRendererOptions options = {}) {
        // Has to come before the window is made: SDL picks its drivers from these variables when
        // it starts.
        testing_support::UseOffscreenVideo();
        platform::SdlWindowOptions windowOptions;
        windowOptions.width = width;
        windowOptions.height = height;
        windowOptions.offscreen = true;
        _window = std::make_unique<platform::SdlWindow>(windowOptions);
        _renderer = std::make_unique<platform::SdlRenderer>(*_window, std::move(options));
    }

    engine::CapturedImage RenderAndCapture(const DrawList& list) {
        _renderer->Render(list);
        auto frame = _renderer->CaptureFrame();
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // Without a frame the test is marked failed and goes on with an empty image.
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(engine::CapturedImage{});
    }

public:
    // What a test draws, built in one line; also for tests that open a window of their own.
    static DrawList Listing(Color clear, std::vector<engine::DrawCommand> commands) {
        DrawList list;
        list.clearColor = clear;
        list.commands = std::move(commands);
        return list;
    }

    static DrawQuad Quad(float cx, float cy, float w, float h, Color color, float rotation = 0) {
        DrawQuad quad;
        quad.centerX = cx;
        quad.centerY = cy;
        quad.width = w;
        quad.height = h;
        quad.color = color;
        quad.rotationDegrees = rotation;
        return quad;
    }

    static DrawText Label(std::string text, float x, float y, float w, float h, float size = 24) {
        DrawText label;
        label.text = std::move(text);
        label.x = x;
        label.y = y;
        label.width = w;
        label.height = h;
        label.fontSize = size;
        label.color = kWhite;
        return label;
    }

protected:
    // The lit box of one white label drawn alone on black.
    std::optional<Box> LabelBox(const DrawText& label) {
        // DrawnBox's default threshold of 40 applies, so the faintest rims of smoothed glyphs,
        // with channels up to 40, stay outside the box. The result is empty if nothing was lit.
        return DrawnBox(RenderAndCapture(Listing(kBlack, {label})), kBlackRgb);
    }

    // Declared before the renderer that is built from it: members are destroyed in reverse order,
    // so the renderer goes first.
    std::unique_ptr<platform::SdlWindow> _window;
    std::unique_ptr<platform::SdlRenderer> _renderer;
};

} // namespace testing_support
