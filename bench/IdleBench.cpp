// The idle main menu in a window: the processor share of the built game sitting on its main menu for
// ten seconds, against a bare SDL program presenting an unchanged frame sixty times a second
// (bench/bare/BareIdle.cpp), each in turn on an Xvfb of this benchmark's own, without a graphics
// driver. The share counts every thread of the process (user and system time over wall time).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcesses.h"
#include "Figures.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 2s;
constexpr auto kMeasured = 10s;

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

bool Says(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// User plus system time of the whole process so far, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) {
        throw std::runtime_error("process " + std::to_string(pid) + " is gone");
    }
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    double utime = 0;
    double stime = 0;
    // After the name: state is field 3, utime field 14 and stime field 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            utime = std::stod(field);
        } else if (index == 15) {
            stime = std::stod(field);
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs the program until it says `ready`, lets it settle, and returns its share of one core (in %)
// over the measured time.
double IdleShare(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& ready,
                 const fs::path& errorFile) {
    const pid_t child = Start(argv, env, errorFile);
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!Says(errorFile, ready)) {
        if (std::chrono::steady_clock::now() > giveUp || waitpid(child, nullptr, WNOHANG) == child) {
            StopAndWait(child);
            throw std::runtime_error(argv[0] + " never said \"" + ready + "\" (see " + errorFile.string() + ")");
        }
        std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(kSettle);
    const double cpuBefore = CpuSeconds(child);
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasured);
    const double cpu = CpuSeconds(child) - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    StopAndWait(child);
    return 100.0 * cpu / wall;
}

void IdleMainMenuCpuShare(benchmark::State& state) {
    const fs::path binaries(ZELVORIA_BINARY_DIR);
    const fs::path folder = binaries / "bench-idle";
    const fs::path data = folder / "data";
    fs::remove_all(folder);
    fs::create_directories(data);
    // An Xvfb of our own, so the figure is the same on any machine.
    const bench::VirtualDisplay display;
    const std::vector<std::string> env{"DISPLAY=" + display.Name(), "ALSOFT_DRIVERS=null"};
    // A first start opens the how-to-play slideshow; once the record exists the game opens on its menu.
    const pid_t first =
        Start({(binaries / "zelvoria").string(), "--headless", "--frames", "30", "--data-dir", data.string()}, env,
              folder / "first.err");
    int status = 0;
    if (waitpid(first, &status, 0) != first || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the game's first headless start failed (see " + (folder / "first.err").string() +
                                 ")");
    }
    double game = 0;
    double bare = 0;
    for (auto _ : state) {
        game = IdleShare({(binaries / "zelvoria").string(), "--data-dir", data.string()}, env,
                         "Playing on the record in", folder / "game.err");
        bare = IdleShare({(binaries / "zelvoria_bare_idle").string(), "540x960"}, env, "ready", folder / "bare.err");
    }
    bench::ReportFigure("idle main menu in a window under Xvfb, CPU share (target <= 15 %), baseline a bare SDL "
                        "program presenting an unchanged frame 60 times a second",
                        game, bare, "% of a core");
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(IdleMainMenuCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);
