// The game idling in a window: the processor share of the built game on one screen, against a bare SDL
// program doing what the game has to do there, each in turn on an Xvfb of this benchmark's own with the
// renderer the game chose on it (SDL's software renderer without a graphics device):
// - the still screens (settings, store, and the paused board) against a bare loop that presents
//   nothing, only taking the window's events sixty times a second;
// - the screens with animated pictures (the main menu's emoji, the paused board's z's) against a bare
//   program animating pictures of the same sizes at the same rates, redrawing and presenting only the
//   pictures whose frame changed, as the game redraws only what changed.
// The game plays its music on these screens, so the bare programs play the menu's music too, through
// the same OpenAL Soft driver (its mixing thread is a good part of either's share).
// The share counts every thread of the process (its time on a processor over wall time), sampled over
// several windows of a few seconds each. The game is driven to each screen as a player would, with
// clicks (xdotool) on the buttons where the game's own layout puts them.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchProcesses.h"
#include "Figures.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 2s;
constexpr auto kWindow = 2s;
constexpr int kWindows = 5;

// Starts `argv` with `env` added and its standard error written to `errorFile`.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& errorFile) {
    const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (errors < 0) {
        throw std::runtime_error("cannot write " + errorFile.string());
    }
    const pid_t child = bench::StartWith(argv, env, errors);
    close(errors);
    return child;
}

void StopAndWait(pid_t child) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Time every thread of the process has spent on a processor so far, in seconds. The scheduler counts
// it in nanoseconds (/proc/PID/task/*/schedstat); the user and system times of /proc/PID/stat come in
// hundredths of a second, too coarse for a loop that sleeps almost all the time.
double CpuSeconds(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double nanoseconds = 0;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) {
            nanoseconds += onCpu;
        }
    }
    if (error) {
        throw std::runtime_error("process " + std::to_string(pid) + " is gone");
    }
    return nanoseconds / 1e9;
}

// Where a click reaches an object of the game's scene, in window pixels, and what its animated
// pictures are, both read from the game's own scene at the window's size.
struct Layout {
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Picture {
        int size = 0;       // pixels a side
        double rate = 0;    // frames a second, at most one a display frame
        std::string frames; // the folder of its frames
    };
    Point settings, store, play;
    std::vector<Picture> menuPictures;
    std::vector<Picture> pausedPictures;
};

Layout ReadLayout() {
    zelvoria::testing::HarnessOptions options;
    options.simulatedAds = false;
    options.platform = platform::PlatformKind::Other;
    zelvoria::testing::GameHarness game(options);
    game.Engine().UpdateLayout();
    const auto center = [&](const char* path) {
        const engine::GameObject* object = game.Find(path);
        if (object == nullptr) {
            throw std::runtime_error(std::string("no ") + path + " in the scene");
        }
        const engine::RectTransform& rect = *object->transform();
        const engine::Vector2 point = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
        return Layout::Point{static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
    };
    const auto pictures = [&](const char* screen) {
        std::vector<Layout::Picture> found;
        for (const zelvoria::ImageAnimatedGif* gif :
             game.Find(screen)->GetComponentsInChildren<zelvoria::ImageAnimatedGif>(true)) {
            // A screen not shown yet has not given its players their animations: the scene's name stands.
            const std::string name = gif->GetGifName().empty() ? gif->_texture : gif->GetGifName();
            const std::int32_t frames = zelvoria::ImageAnimatedGif::GetAnimatedGifFrameSize(name);
            const float seconds = gif->GetAnimationDuration();
            if (frames <= 0 || !(seconds > 0)) {
                continue;
            }
            const engine::RectTransform& rect = *gif->gameObject()->transform();
            const engine::Vector2 half{rect.rect().width * rect.lossyScale().x / 2, 0};
            const engine::Vector2 a = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter() - half);
            const engine::Vector2 b = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter() + half);
            Layout::Picture picture;
            picture.size = std::max(1, static_cast<int>(std::lround(std::abs(b.x - a.x))));
            picture.rate = std::min(60.0, gif->GetPicturesPerSecond(frames));
            picture.frames = (fs::path(ZELVORIA_RESOURCES_DIR) / "noto-emoji-animation" / name).string();
            found.push_back(picture);
        }
        return found;
    };
    Layout layout;
    layout.settings = center("Canvas/MainMenu/ButtonIconGroup/ButtonSettings");
    layout.store = center("Canvas/MainMenu/ButtonIconGroup/ButtonStore");
    layout.play = center("Canvas/MainMenu/ButtonIconGroup/ButtonPlay");
    layout.menuPictures = pictures("Canvas/MainMenu");
    layout.pausedPictures = pictures("Canvas/GamePausedMenu");
    return layout;
}

// Runs xdotool on `display` with these arguments; throws when it fails.
void XdoTool(const std::string& display, const std::string& arguments) {
    const std::string command = "DISPLAY=" + display + " xdotool " + arguments + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("xdotool " + arguments + " failed (install the Debian package xdotool)");
    }
}

// A program idling as it was told, sampled over several windows once it is ready.
struct Idler {
    std::vector<std::string> argv;
    std::string ready;                               // what it says on standard error when it is
    std::function<void(pid_t)> drive = [](pid_t) {}; // the clicks and keys that bring it to its screen
};

// Its share of one core (in %) over each window.
std::vector<double> IdleShares(const Idler& idler, const std::vector<std::string>& env, const fs::path& errorFile) {
    const pid_t child = Start(idler.argv, env, errorFile);
    try {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (Contents(errorFile).find(idler.ready) == std::string::npos) {
            if (std::chrono::steady_clock::now() > giveUp || waitpid(child, nullptr, WNOHANG) == child) {
                throw std::runtime_error(idler.argv[0] + " never said \"" + idler.ready + "\" (see " +
                                         errorFile.string() + ")");
            }
            std::this_thread::sleep_for(50ms);
        }
        idler.drive(child);
        std::this_thread::sleep_for(kSettle);
        std::vector<double> shares;
        for (int window = 0; window < kWindows; ++window) {
            const double cpuBefore = CpuSeconds(child);
            const auto wallBefore = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(kWindow);
            const double cpu = CpuSeconds(child) - cpuBefore;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
            shares.push_back(100.0 * cpu / wall);
        }
        StopAndWait(child);
        return shares;
    } catch (...) {
        StopAndWait(child);
        throw;
    }
}

std::string RendererTheGameChose(const fs::path& log) {
    return Contents(log).find("drawing with SDL's software renderer") != std::string::npos ? "software" : "accelerated";
}

std::vector<std::string> AnimatingBare(const fs::path& binaries, const std::string& renderer,
                                       const std::vector<Layout::Picture>& pictures) {
    std::vector<std::string> argv{(binaries / "zelvoria_bare_idle").string(), "540x960", renderer, "animate",
                                  pictures.front().frames};
    for (const Layout::Picture& picture : pictures) {
        argv.push_back(std::to_string(picture.size));
        argv.push_back(std::to_string(picture.rate));
    }
    return argv;
}

void IdleScreensCpuShare(benchmark::State& state) {
    const fs::path binaries(ZELVORIA_BINARY_DIR);
    const fs::path folder = binaries / "bench-idle";
    const fs::path data = folder / "data";
    fs::remove_all(folder);
    fs::create_directories(data);
    engine::Log::SetQuiet(true);
    const Layout layout = ReadLayout();
    engine::Log::SetQuiet(false);
    if (layout.menuPictures.empty() || layout.pausedPictures.empty()) {
        state.SkipWithError("no animated pictures on the main menu or the paused screen");
        return;
    }
    for (const auto& [screen, pictures] :
         {std::pair{"main menu", layout.menuPictures}, std::pair{"paused board", layout.pausedPictures}}) {
        for (const Layout::Picture& picture : pictures) {
            std::printf("idle: the %s animates a picture of %d pixels a side at %.1f frames a second\n", screen,
                        picture.size, picture.rate);
        }
    }
    // An Xvfb of our own, so the figure is the same on any machine.
    const bench::VirtualDisplay display;
    const std::vector<std::string> env{"DISPLAY=" + display.Name(), "ALSOFT_DRIVERS=null"};
    // A first start opens the how-to-play slideshow; once the record exists the game opens on its menu.
    const pid_t first = Start({bench::GameBinary(), "--headless", "--frames", "30", "--data-dir", data.string()}, env,
                              folder / "first.err");
    int status = 0;
    if (waitpid(first, &status, 0) != first || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the game's first headless start failed (see " + (folder / "first.err").string() +
                                 ")");
    }
    const auto click = [&](Layout::Point point) {
        return [&display, point](pid_t game) {
            XdoTool(display.Name(), "search --sync --onlyvisible --pid " + std::to_string(game) +
                                        " --name . mousemove --window %1 " + std::to_string(point.x) + " " +
                                        std::to_string(point.y) + " click 1");
        };
    };
    const auto game = [&](std::function<void(pid_t)> drive) {
        return Idler{{bench::GameBinary(), "--data-dir", data.string()}, "Playing on the record in", std::move(drive)};
    };
    const std::function<void(pid_t)> openSettings = click(layout.settings);
    const std::function<void(pid_t)> openStore = click(layout.store);
    const std::function<void(pid_t)> pauseABoard = [&, play = click(layout.play)](pid_t pid) {
        play(pid);
        std::this_thread::sleep_for(4s); // the level's pictures load and its board starts
        XdoTool(display.Name(),
                "search --sync --onlyvisible --pid " + std::to_string(pid) + " --name . key --window %1 Escape");
    };

    std::vector<std::string> bareEnv = env;
    bareEnv.push_back("ZELVORIA_BARE_MUSIC=" +
                      (fs::path(ZELVORIA_RESOURCES_DIR) / "sounds" / "music_menu_1.wav").string());
    for (auto _ : state) {
        std::vector<double> menu = IdleShares(game([](pid_t) {}), env, folder / "menu.err");
        const std::string renderer = RendererTheGameChose(folder / "menu.err");
        std::printf("idle: the game draws with the %s renderer here; the bare programs do too\n", renderer.c_str());
        std::vector<double> settings = IdleShares(game(openSettings), env, folder / "settings.err");
        std::vector<double> store = IdleShares(game(openStore), env, folder / "store.err");
        std::vector<double> paused = IdleShares(game(pauseABoard), env, folder / "paused.err");
        const Idler still{{(binaries / "zelvoria_bare_idle").string(), "540x960", renderer, "still"}, "ready"};
        std::vector<double> bareStill = IdleShares(still, bareEnv, folder / "bare-still.err");
        std::vector<double> bareSilent = IdleShares(still, env, folder / "bare-silent.err");
        std::vector<double> bareMenu = IdleShares({AnimatingBare(binaries, renderer, layout.menuPictures), "ready"},
                                                  bareEnv, folder / "bare-menu.err");
        std::vector<double> barePaused = IdleShares({AnimatingBare(binaries, renderer, layout.pausedPictures), "ready"},
                                                    bareEnv, folder / "bare-paused.err");

        const std::string stillBaseline =
            ", baseline a bare SDL loop presenting nothing on the " + renderer + " renderer, playing the menu's music";
        bench::ReportFigure("idle settings screen, CPU share" + stillBaseline, settings, bareStill, "% of a core",
                            bench::Target::RatioAtMost(2));
        bench::ReportFigure("idle store screen, CPU share" + stillBaseline, store, bareStill, "% of a core",
                            bench::Target::RatioAtMost(2));
        bench::ReportFigure("idle paused board, CPU share" + stillBaseline, paused, bareStill, "% of a core",
                            bench::Target::RatioAtMost(2));
        // The same loop without a sound device: what the game's music costs on a still screen shows.
        bench::ReportFigure("idle settings screen, CPU share, baseline a bare SDL loop presenting nothing on the " +
                                renderer + " renderer, without sound",
                            settings, bareSilent, "% of a core");
        bench::ReportFigure("idle paused board, CPU share, baseline a bare SDL program animating its picture at its "
                            "size and rate, partial redraw, on the " +
                                renderer + " renderer, playing the menu's music",
                            paused, barePaused, "% of a core");
        bench::ReportFigure("idle main menu, CPU share, baseline a bare SDL program animating its three pictures at "
                            "their sizes and rates, partial redraw, on the " +
                                renderer + " renderer, playing the menu's music",
                            menu, bareMenu, "% of a core", bench::Target::GameAtMost(15));
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(IdleScreensCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);
