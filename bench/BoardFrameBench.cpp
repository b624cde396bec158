// The frame of the game's busiest 7 x 7 board on SDL's software renderer (offscreen), each figure the
// same work on both sides:
// - partial beside partial: the game's frame in play (logic, layout, draw list, and drawing the parts
//   that changed) against a bare SDL program drawing the same list in the same parts;
// - whole beside whole: the game's frame in play drawn whole (as after the window was exposed) against
//   the bare program drawing the whole list, and the game's drawing of the whole list alone against
//   the same;
// - the drawing of the whole list alone, as CPU time, against the way offscreen frames were drawn
//   before: every fill blended, opaque or not, and each frame copied to a window surface backed by GL
//   and presented.
// Both sides take turns in short rounds, so a machine busy with other work weighs on both alike; each
// round's mean frame is a sample.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareSdlFrame.h"
#include "BoardInPlay.h"
#include "Figures.h"
#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kRounds = 8;
constexpr int kFramesPerRound = 30;

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double WallMilliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the whole process, so a renderer's helper threads count too.
double CpuMilliseconds(const std::function<void()>& work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
}

// The share of pixels where the bare program's frame and the game's differ by more than a shade: the
// bare program is a fair baseline only while it draws what the game draws.
double DifferingShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        return 1;
    }
    const std::size_t pixels = a.size() / 3;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
        }
        differing += most > 8 ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

// While alive, the environment's choice of SDL's video driver is the one it found, whatever the game's
// harness sets: the game a later benchmark starts looks for a display of its own.
class KeepVideoDriver {
public:
    KeepVideoDriver() {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
            _driver = driver;
        }
    }
    ~KeepVideoDriver() {
        if (_driver) {
            setenv("SDL_VIDEODRIVER", _driver->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    KeepVideoDriver(const KeepVideoDriver&) = delete;
    KeepVideoDriver& operator=(const KeepVideoDriver&) = delete;

private:
    std::optional<std::string> _driver;
};

void GameFrameAgainstBareSdl(bench::BoardInPlay& board, const engine::DrawList& list) {
    bench::BareSdlFrame bare(kWidth, kHeight, list);
    board.Draw(list);
    std::printf("bare program's frame: %.2f %% of its pixels differ from the game's\n",
                100 * DifferingShare(board.CaptureRgb(), bare.CaptureRgb()));
    std::vector<double> partial, barePartial, whole, drawing, bareWhole;
    double drawnShare = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts the board afresh so its countdown never runs out under the timing.
        board.Restart();
        std::vector<double> game, parts, all, draw, bareAll;
        std::vector<std::vector<SDL_Rect>> areas;
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            game.push_back(WallMilliseconds([&] { board.Frame(); }));
            areas.push_back(board.LastDrawnAreas());
        }
        for (const std::vector<SDL_Rect>& drawn : areas) {
            parts.push_back(WallMilliseconds([&] { bare.FrameParts(drawn); }));
            for (const SDL_Rect& area : drawn) {
                drawnShare += static_cast<double>(area.w) * area.h / (double{kWidth} * kHeight);
            }
        }
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            all.push_back(WallMilliseconds([&] { board.WholeFrame(); }));
        }
        if (!board.IsBoardRunning()) {
            throw std::runtime_error("the board stopped while it was timed");
        }
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            draw.push_back(WallMilliseconds([&] { board.Draw(list); }));
        }
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            bareAll.push_back(WallMilliseconds([&] { bare.Frame(); }));
        }
        partial.push_back(Mean(game));
        barePartial.push_back(Mean(parts));
        whole.push_back(Mean(all));
        drawing.push_back(Mean(draw));
        bareWhole.push_back(Mean(bareAll));
    }
    std::printf("a frame in play drew %.1f %% of the window again on average\n",
                100 * drawnShare / (kRounds * kFramesPerRound));
    bench::ReportFigure("7x7 board frame in play, partial redraw, baseline a bare SDL program drawing the same "
                        "list in the same parts, software renderer",
                        partial, barePartial, "ms");
    bench::ReportFigure("7x7 board frame in play drawn whole, baseline a bare SDL program drawing the same list "
                        "whole, software renderer",
                        whole, bareWhole, "ms", bench::Target::RatioAtMost(1.1));
    bench::ReportFigure("7x7 board frame, the game drawing the whole list, baseline the bare SDL program drawing "
                        "it whole, software renderer",
                        drawing, bareWhole, "ms");
}

// A renderer of its own window; `earlier` draws as offscreen frames were drawn before.
struct OffscreenRenderer {
    explicit OffscreenRenderer(bool earlier) {
        platform::SdlWindowOptions windowOptions;
        windowOptions.offscreen = true;
        windowOptions.width = kWidth;
        windowOptions.height = kHeight;
        // The environment outweighs the window's own choice of a surface without GL.
        if (earlier) {
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "1", 1);
        }
        window = std::make_unique<platform::SdlWindow>(windowOptions);
        platform::SdlRendererOptions options;
        options.blendOpaqueFills = earlier;
        options.showOffscreenFrames = earlier;
        renderer = std::make_unique<platform::SdlRenderer>(*window, options);
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

void OffscreenDrawingAgainstEarlierPath(const engine::DrawList& list) {
    OffscreenRenderer now(false);
    OffscreenRenderer earlier(true);
    now.renderer->Render(list); // textures are made once, outside the timing
    earlier.renderer->Render(list);
    std::vector<double> nowCpu;
    std::vector<double> earlierCpu;
    for (int round = 0; round < kRounds; ++round) {
        nowCpu.push_back(CpuMilliseconds([&] {
                             for (int frame = 0; frame < kFramesPerRound; ++frame) {
                                 now.renderer->RedrawWhole();
                                 now.renderer->Render(list);
                             }
                         }) /
                         kFramesPerRound);
        earlierCpu.push_back(CpuMilliseconds([&] {
                                 for (int frame = 0; frame < kFramesPerRound; ++frame) {
                                     earlier.renderer->RedrawWhole();
                                     earlier.renderer->Render(list);
                                 }
                             }) /
                             kFramesPerRound);
    }
    bench::ReportFigure("offscreen 7x7 frame drawing CPU, both drawing whole, baseline the earlier path: opaque "
                        "fills blended, GL-backed window surface",
                        nowCpu, earlierCpu, "ms CPU", bench::Target::RatioAtMost(0.5));
}

void BusiestBoardFrame(benchmark::State& state) {
    const KeepVideoDriver keep;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        try {
            bench::BoardInPlay board;
            std::printf("busiest 7x7 board: %s\n", board.Describe().c_str());
            const engine::DrawList list = board.CurrentDrawList();
            GameFrameAgainstBareSdl(board, list);
            OffscreenDrawingAgainstEarlierPath(list);
        } catch (const std::exception& error) {
            // The other benchmarks still run and the run's figures are still saved.
            state.SkipWithError(error.what());
            break;
        }
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BusiestBoardFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
