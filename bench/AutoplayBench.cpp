// How much faster than real time the built game plays headless: the autoplay bot on a scratch record,
// answering as a quick player does, with the game's own count of game seconds and wall seconds. The
// baseline is real time itself (1 game second a second).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Figures.h"

namespace {

nlohmann::json Autoplay(const std::string& arguments) {
    const std::string command = std::string(ZELVORIA_BINARY_DIR) + "/zelvoria autoplay " + arguments + " 2>/dev/null";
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
    nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    if (status != 0 || !report.is_object() || !report.contains("gameSeconds") || !report.contains("wallSeconds")) {
        throw std::runtime_error(command + " failed (status " + std::to_string(status) + "): " + out);
    }
    return report;
}

constexpr int kRuns = 3;

void HeadlessAutoplaySpeed(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> speeds;
        for (int run = 0; run < kRuns; ++run) {
            nlohmann::json report;
            try {
                report = Autoplay("--boards 300 --accuracy 0.9 --answer-after 2.5 --ads none --seed 15");
            } catch (const std::exception& error) {
                state.SkipWithError(error.what());
                return;
            }
            const double gameSeconds = report["gameSeconds"].get<double>();
            const double wallSeconds = report["wallSeconds"].get<double>();
            std::printf("headless autoplay: %d boards, %.1f game seconds in %.2f wall seconds\n",
                        report.value("boards", 0), gameSeconds, wallSeconds);
            speeds.push_back(gameSeconds / wallSeconds);
        }
        bench::ReportFigure("headless autoplay speed, baseline real time", speeds, {1.0}, "game s per wall s",
                            bench::Target::RatioAtLeast(500));
    }
}
BENCHMARK(HeadlessAutoplaySpeed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
