// What a playing clip costs a frame: decoding its next frame and drawing it (the texture refreshed
// with the new picture), next to drawing the same picture from a texture that is already made.
// Both draw through the real renderer on SDL's offscreen driver at the game's window size.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/Render.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/video/VideoClip.h"

namespace {

struct Stage {
    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::SdlWindowOptions options;
        options.offscreen = true;
        window = std::make_unique<platform::SdlWindow>(options);
        renderer = std::make_unique<platform::SdlRenderer>(*window);
        const auto path = std::filesystem::path(ZELVORIA_RESOURCES_DIR) / "videos" / "HowToPlayDemo.mp4";
        platform::VideoClipOpenResult opened = platform::VideoClip::OpenFile(path.string());
        if (!opened.clip) {
            throw std::runtime_error(path.string() + ": " + opened.error);
        }
        clip = std::move(opened.clip);
    }

    [[nodiscard]] engine::DrawList Picture(engine::SpritePtr sprite) const {
        engine::DrawQuad quad;
        quad.centerX = 270;
        quad.centerY = 480;
        quad.width = 405;
        quad.height = 720;
        quad.sprite = std::move(sprite);
        engine::DrawList list;
        list.commands.emplace_back(quad);
        return list;
    }

    // The next frame of the clip as the player hands it to the image: one id, a new revision.
    engine::SpritePtr NextFrame() {
        if (!clip->DecodeNext(pixels)) {
            clip->Rewind();
            clip->DecodeNext(pixels);
        }
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = clip->Width();
        sprite->height = clip->Height();
        sprite->rgba = pixels;
        sprite->id = id;
        sprite->revision = ++revision;
        return sprite;
    }

    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<platform::VideoClip> clip;
    std::vector<std::uint8_t> pixels;
    std::uint64_t id = engine::Sprite::NextId();
    std::uint64_t revision = 0;
};

double SecondsOf(const std::function<void()>& work, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        work();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void ClipFrameDecodeAndDrawAgainstTextureDraw(benchmark::State& state) {
    Stage stage;
    const engine::SpritePtr still = stage.NextFrame();
    std::vector<double> decodeAndDraw;
    std::vector<double> textureDraw;
    for (auto _ : state) {
        // Both drawn whole each time: an unchanged still would otherwise be left as shown.
        decodeAndDraw.push_back(1000 * SecondsOf(
                                           [&] {
                                               stage.renderer->RedrawWhole();
                                               stage.renderer->Render(stage.Picture(stage.NextFrame()));
                                           },
                                           30));
        textureDraw.push_back(1000 * SecondsOf(
                                         [&] {
                                             stage.renderer->RedrawWhole();
                                             stage.renderer->Render(stage.Picture(still));
                                         },
                                         30));
    }
    bench::ReportFigure("clip frame decoded and drawn whole, baseline the same picture drawn whole from its texture, "
                        "software renderer",
                        decodeAndDraw, textureDraw, "ms");
}
BENCHMARK(ClipFrameDecodeAndDrawAgainstTextureDraw)->Unit(benchmark::kMillisecond)->Iterations(10);

void ClipFrameDecodeOnly(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.NextFrame());
    }
}
BENCHMARK(ClipFrameDecodeOnly)->Unit(benchmark::kMicrosecond);

} // namespace
