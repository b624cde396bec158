// A bare SDL program drawing a given draw list: its own offscreen window and software renderer set up
// as the game's offscreen runs are, every picture and label made into a texture once beforehand, and
// each frame nothing but a clear and one SDL call per quad or label (nobody sees an offscreen window,
// so, as the game, it presents nothing). It is what the game's frame would cost if the game were
// nothing but those draw calls.

#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Render.h"

namespace bench {

class BareSdlFrame {
public:
    // Throws std::runtime_error when SDL, the window, the renderer or the fonts fail.
    BareSdlFrame(int width, int height, const engine::DrawList& list);
    ~BareSdlFrame();
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    // The whole list drawn, as a frame after the window was exposed.
    void Frame();
    // Only these parts of the window drawn again, each cleared and drawn clipped to itself: what a
    // frame in which little changed costs a program that knows where.
    void FrameParts(const std::vector<SDL_Rect>& areas);
    // A frame drawn and read back as RGB, rows top to bottom, to hold beside the game's.
    [[nodiscard]] std::vector<std::uint8_t> CaptureRgb();

private:
    void Draw();
    // Every step, or only those that reach into `area`.
    void DrawSteps(const SDL_Rect* area);

    struct Step {
        SDL_Texture* texture = nullptr;  // none: a fill of `color`
        std::optional<SDL_Rect> source;  // the part of the texture drawn; none: all of it
        std::vector<SDL_Vertex> corners; // a turned part: drawn as triangles through these
        SDL_FRect target{};
        SDL_Color color{};
        double degrees = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
    std::vector<Step> _steps;
    SDL_Color _clear{};
    int _width = 0;
    int _height = 0;
};

} // namespace bench
