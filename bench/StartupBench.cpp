// Start-up to the first main-menu frame in a window, against a bare SDL program that opens a window
// with the renderer the game chose on this machine (read from the game's own log: SDL's software
// renderer where there is no graphics device), opens the fonts the menu writes with, decodes the
// pictures its first frame shows and draws them once (bench/bare/BareStart.cpp), having opened the sound
// device and started the menu's music as the game does (and once more without sound, to show what the
// sound costs). Each run is a
// process of its own, the game's and the bare one's in turn, on one X server for all of them (the
// display's own DISPLAY, else an Xvfb started here). Figures: wall time and CPU time of the whole run
// (start to exit after the first frame) and its peak resident memory, the median and spread of the runs.
//
// The game plays on OpenAL Soft's null driver, so its sound takes the path it takes on a sound card.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcesses.h"
#include "Figures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 7;

struct RunCost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs `argv` with `extraEnv` added, its output thrown away (its standard error written to
// `errorFd` when given); the cost of the whole process, as bench/bare/Measure.cpp measures it.
RunCost RunOnce(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int errorFd = -1) {
    const fs::path report = fs::path(ZELVORIA_BINARY_DIR) / "bench-startup" / "measure.txt";
    std::vector<std::string> measured{(fs::path(ZELVORIA_BINARY_DIR) / "zelvoria_bench_measure").string()};
    measured.insert(measured.end(), argv.begin(), argv.end());
    // The measure's line goes to its standard error: the program's own goes there too unless kept.
    const int reportFd = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = bench::StartWith(measured, extraEnv, errorFd >= 0 ? errorFd : reportFd);
    int status = 0;
    const bool done = waitpid(child, &status, 0) == child;
    close(reportFd);
    if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argv[0] + " did not exit 0 (status " + std::to_string(status) + ")");
    }
    // The last line is the measure's (with errorFd given, in that file).
    std::ifstream in(errorFd >= 0 ? fs::path("/proc/self/fd/" + std::to_string(errorFd)) : report);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    RunCost cost;
    long peakKib = 0;
    if (std::sscanf(last.c_str(), "%lf %lf %ld", &cost.wallSeconds, &cost.cpuSeconds, &peakKib) != 3) {
        throw std::runtime_error("no measure of " + argv[0] + " (got \"" + last + "\")");
    }
    cost.peakMiB = static_cast<double>(peakKib) / 1024.0; // Linux gives kilobytes
    return cost;
}

// The renderer the game's log says it draws with.
std::string RendererTheGameChose(const fs::path& log) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("drawing with SDL's software renderer") != std::string::npos ? "software" : "accelerated";
}

// An X server for the runs: the one DISPLAY names, else an Xvfb of our own for as long as this lives.
class Display {
public:
    Display() {
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
            _name = display;
        } else {
            _name = _own.emplace().Name();
        }
    }

    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    std::optional<bench::VirtualDisplay> _own;
    std::string _name;
};

void StartUpAgainstBareSdl(benchmark::State& state) {
    const fs::path binaries(ZELVORIA_BINARY_DIR);
    const fs::path data = binaries / "bench-startup" / "data";
    fs::remove_all(data.parent_path());
    fs::create_directories(data);
    const Display display;
    const std::vector<std::string> env{"DISPLAY=" + display.Name(), "ALSOFT_DRIVERS=null"};
    const std::vector<std::string> game{bench::GameBinary(), "--data-dir", data.string(), "--frames", "1"};
    // A first start shows the how-to-play slideshow; once the record exists the game opens on its menu.
    // The first runs also bring every file into the page cache for both.
    const fs::path log = data.parent_path() / "first-start.err";
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    RunOnce(game, env, logFd);
    close(logFd);
    const std::string renderer = RendererTheGameChose(log);
    std::printf("start-up: the game draws with the %s renderer here; the bare start does too\n", renderer.c_str());
    const fs::path animations = fs::path(ZELVORIA_RESOURCES_DIR) / "noto-emoji-animation";
    // The fonts the menu writes with and the pictures of its first frame: the three emoji it shows and a
    // level's button picture.
    const std::vector<std::string> bare{(binaries / "zelvoria_bare_start").string(),
                                        "540x960",
                                        renderer,
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                        (animations / "Gem-stone" / "000.png").string(),
                                        (animations / "Sunglasses-face" / "000.png").string(),
                                        (animations / "Glowing-star" / "000.png").string(),
                                        (fs::path(ZELVORIA_RESOURCES_DIR) / "levels" / "01" / "button.png").string()};
    std::vector<std::string> musicEnv = env;
    musicEnv.push_back("ZELVORIA_BARE_MUSIC=" +
                       (fs::path(ZELVORIA_RESOURCES_DIR) / "sounds" / "music_menu_1.wav").string());
    RunOnce(bare, musicEnv);

    std::vector<double> gameWall, gameCpu, gamePeak, bareWall, bareCpu, barePeak, silentWall, silentCpu, silentPeak;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const RunCost g = RunOnce(game, env);
            const RunCost b = RunOnce(bare, musicEnv);
            const RunCost s = RunOnce(bare, env);
            gameWall.push_back(1000 * g.wallSeconds);
            gameCpu.push_back(1000 * g.cpuSeconds);
            gamePeak.push_back(g.peakMiB);
            bareWall.push_back(1000 * b.wallSeconds);
            bareCpu.push_back(1000 * b.cpuSeconds);
            barePeak.push_back(b.peakMiB);
            silentWall.push_back(1000 * s.wallSeconds);
            silentCpu.push_back(1000 * s.cpuSeconds);
            silentPeak.push_back(s.peakMiB);
        }
    }
    const std::string silent = ", baseline the bare SDL start on the " + renderer + " renderer without sound";
    bench::ReportFigure("start-up to the first menu frame, wall" + silent, gameWall, silentWall, "ms");
    bench::ReportFigure("start-up to the first menu frame, CPU" + silent, gameCpu, silentCpu, "ms");
    bench::ReportFigure("start-up peak resident memory" + silent, gamePeak, silentPeak, "MiB");
    const std::string on = ", baseline a bare SDL start on the " + renderer + " renderer that starts the menu's music";
    bench::ReportFigure("start-up to the first menu frame, wall" + on, gameWall, bareWall, "ms",
                        bench::Target::RatioAtMost(1.5));
    bench::ReportFigure("start-up to the first menu frame, CPU" + on, gameCpu, bareCpu, "ms",
                        bench::Target::RatioAtMost(1.5));
    bench::ReportFigure("start-up peak resident memory" + on, gamePeak, barePeak, "MiB",
                        bench::Target::RatioAtMost(1.5));
    fs::remove_all(data.parent_path());
}

} // namespace

BENCHMARK(StartUpAgainstBareSdl)->Iterations(1)->Unit(benchmark::kMillisecond);
