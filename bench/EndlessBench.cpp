// The endless run against the levels, both played headless by the autoplay bot as a quick player
// plays: boards per CPU second (the run's boards are made on a worker thread while it plays, and
// that thread's time counts), and the peak memory of a long run against a short one, which stays
// flat when nothing grows with the boards played.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Figures.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int boards = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// One autoplay run through bench/bare/Measure.cpp, which charges it its own CPU time and peak memory.
Played Autoplay(const std::string& arguments) {
    const fs::path measured = fs::path(ZELVORIA_BINARY_DIR) / "bench-endless-measure.txt";
    const std::string command = std::string(ZELVORIA_BINARY_DIR) + "/zelvoria_bench_measure " + ZELVORIA_BINARY_DIR +
                                "/zelvoria autoplay " + arguments + " 2>'" + measured.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot start " + command);
    }
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        out += buffer.data();
    }
    const int status = pclose(pipe);
    const nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    if (status != 0 || !report.is_object() || !report.contains("boards")) {
        throw std::runtime_error(command + " failed (status " + std::to_string(status) + "): " + out);
    }
    // The measure's line is the last of the run's standard error.
    std::ifstream in(measured);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    Played played;
    double wall = 0;
    long peakKib = 0;
    if (std::sscanf(last.c_str(), "%lf %lf %ld", &wall, &played.cpuSeconds, &peakKib) != 3) {
        throw std::runtime_error("no measure of " + command + " (got \"" + last + "\")");
    }
    played.boards = report["boards"].get<int>();
    played.peakMiB = static_cast<double>(peakKib) / 1024.0;
    return played;
}

constexpr int kRuns = 2;
constexpr const char* kPlay = " --accuracy 0.9 --answer-after 2.5 --ads none --seed 15";

void EndlessRunSpeedAndMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> endlessRate, levelsRate, longPeak, shortPeak;
        try {
            for (int run = 0; run < kRuns; ++run) {
                const Played endless = Autoplay(std::string("--mode endless --boards 2000") + kPlay);
                const Played levels = Autoplay(std::string("--boards 2000") + kPlay);
                const Played shortRun = Autoplay(std::string("--mode endless --boards 200") + kPlay);
                std::printf("endless: %d boards in %.1f CPU s, %.0f MiB; levels: %d boards in %.1f CPU s; "
                            "endless of %d boards: %.0f MiB\n",
                            endless.boards, endless.cpuSeconds, endless.peakMiB, levels.boards, levels.cpuSeconds,
                            shortRun.boards, shortRun.peakMiB);
                endlessRate.push_back(endless.boards / endless.cpuSeconds);
                levelsRate.push_back(levels.boards / levels.cpuSeconds);
                longPeak.push_back(endless.peakMiB);
                shortPeak.push_back(shortRun.peakMiB);
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        bench::ReportFigure("endless autoplay boards per CPU second, baseline the levels", endlessRate, levelsRate,
                            "boards per CPU s", bench::Target::RatioAtLeast(1.0 / 1.5));
        bench::ReportFigure("endless autoplay peak memory at 2000 boards, baseline at 200 boards", longPeak, shortPeak,
                            "MiB", bench::Target::RatioAtMost(1.1));
    }
}
BENCHMARK(EndlessRunSpeedAndMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
