// One offscreen frame of a board of 7 x 7 pictures through the real renderer at the game's window
// size: each cell a solid back and a picture over it, panels behind and a label on top. The
// argument 1 blends the opaque fills as well (the slower way that gives the same pixels), 0 copies
// them. Instruction counts of the drawing alone: valgrind --tool=callgrind
// --toggle-collect='platform::SdlRenderer::Render*' ./build/zelvoria_bench
// --benchmark_filter=OffscreenBoardFrame
// Setting SDL_FRAMEBUFFER_ACCELERATION=1 in the environment puts the GL-backed window surface back.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Render.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

engine::DrawQuad Quad(float cx, float cy, float w, float h, engine::Color color) {
    engine::DrawQuad quad;
    quad.centerX = cx;
    quad.centerY = cy;
    quad.width = w;
    quad.height = h;
    quad.color = color;
    return quad;
}

engine::SpritePtr Picture() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "bench-picture";
    sprite->width = 64;
    sprite->height = 64;
    sprite->id = engine::Sprite::NextId();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 28 * 28;
            sprite->rgba.push_back(static_cast<std::uint8_t>(x * 4));
            sprite->rgba.push_back(static_cast<std::uint8_t>(y * 4));
            sprite->rgba.push_back(160);
            sprite->rgba.push_back(inside ? 255 : 0);
        }
    }
    return sprite;
}

engine::DrawList Board() {
    engine::DrawList list;
    list.clearColor = engine::Color{0.1f, 0.12f, 0.2f, 1};
    list.commands.emplace_back(Quad(270, 480, 540, 960, engine::Color{0.3f, 0.4f, 0.7f, 1}));
    list.commands.emplace_back(Quad(270, 500, 510, 510, engine::Color{1, 1, 1, 1}));
    const engine::SpritePtr picture = Picture();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const float cx = 52.0f + static_cast<float>(column) * 72.6f;
            const float cy = 282.0f + static_cast<float>(row) * 72.6f;
            list.commands.emplace_back(Quad(cx, cy, 66, 66, engine::Color{0.95f, 0.9f, 0.8f, 1}));
            engine::DrawQuad cell = Quad(cx, cy, 56, 56, engine::Color{1, 1, 1, 1});
            cell.sprite = picture;
            list.commands.emplace_back(cell);
        }
    }
    list.commands.emplace_back(Quad(270, 60, 540, 120, engine::Color{0, 0, 0, 0.4f}));
    return list;
}

void OffscreenBoardFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SdlWindowOptions windowOptions;
    windowOptions.offscreen = true;
    windowOptions.width = 540;
    windowOptions.height = 960;
    platform::SdlWindow window(windowOptions);
    platform::SdlRendererOptions options;
    options.blendOpaqueFills = state.range(0) != 0;
    platform::SdlRenderer renderer(window, options);
    const engine::DrawList board = Board();
    renderer.Render(board); // the picture's texture is made once, outside the timing
    for (auto _ : state) {
        renderer.RedrawWhole(); // the same list again would otherwise be left as shown
        renderer.Render(board);
    }
}
BENCHMARK(OffscreenBoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
