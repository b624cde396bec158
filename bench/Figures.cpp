/*
 * Collects the figures that benchmarks report during one process, prints them as they arrive, and
 * at the end saves them as JSON and compares their ratios with an earlier save. ReportFigure fills
 * a list held under a mutex. SaveFigures works on a copy of that list, moves the old file aside,
 * writes the new one and only then reads the moved file back for the comparison. Figures are
 * matched by name throughout, so renaming one breaks its link to the earlier run.
 */
#include "Figures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace bench {

namespace {

// The figures of this one run. Benchmarks are free functions registered with the library, so the
// run's list has nowhere to live but here; it is only ever appended to, under the lock.
struct Run {
    std::mutex lock;
    std::vector<Figure> figures;
};

Run& TheRun() {
    // Built on the first call, so it is ready whichever benchmark reports first; C++ makes that
    // initialization thread-safe.
    static Run run;
    return run;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's struct instead of the shared static one gmtime uses; UTC is also
    // what makes the literal Z in the format true.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string SourceCommit() {
    std::string commit;
    const std::string command = "git -C '" + std::string(ZELVORIA_SOURCE_DIR) + "' rev-parse HEAD 2>/dev/null";
    // If the pipe cannot be opened or git prints nothing, the result stays empty and the figures
    // are still saved, with an empty commit.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            commit = line;
            while (!commit.empty() && (commit.back() == '\n' || commit.back() == '\r')) {
                commit.pop_back();
            }
        }
        pclose(pipe);
    }
    return commit;
}

// JSON has no NaN or infinity, so such a value becomes null. PreviousRatios accepts only numbers,
// so a ratio saved as null counts as absent in the next comparison.
nlohmann::ordered_json NumberOrNull(double value) {
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
}

// The ratios a previous run saved, by figure name; empty when there is none or it cannot be read.
std::map<std::string, double> PreviousRatios(const std::filesystem::path& file, std::string& when) {
    std::map<std::string, double> ratios;
    std::ifstream in(file);
    if (!in) {
        return ratios;
    }
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below and ends in an empty map.
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    if (!saved.is_object() || !saved.contains("figures") || !saved["figures"].is_array()) {
        return ratios;
    }
    when = saved.value("time", std::string());
    for (const auto& figure : saved["figures"]) {
        if (figure.is_object() && figure.contains("name") && figure["name"].is_string() && figure.contains("ratio") &&
            figure["ratio"].is_number()) {
            ratios[figure["name"].get<std::string>()] = figure["ratio"].get<double>();
        }
    }
    return ratios;
}

void PrintLine(const char* indent, const Figure& figure) {
    std::printf("%s%s: game %.4g %s, baseline %.4g %s, ratio %.3g\n", indent, figure.name.c_str(), figure.game,
                figure.unit.c_str(), figure.baseline, figure.unit.c_str(), figure.ratio);
    // Flushed at once so the line appears as soon as it is measured, even when stdout is a pipe or
    // file and buffered in blocks.
    std::fflush(stdout);
}

} // namespace

void ReportFigure(const std::string& name, double game, double baseline, const std::string& unit) {
    // For example, game 3 and baseline 2 give ratio 1.5; a zero baseline gives NaN, which is saved
    // as null.
    const Figure figure{name, game, baseline, baseline != 0 ? game / baseline : std::nan(""), unit};
    PrintLine("", figure);
    Run& run = TheRun();
    const std::lock_guard hold(run.lock);
    // A benchmark run again (repetitions) reports its figures again: the last measure counts.
    const auto same =
        std::find_if(run.figures.begin(), run.figures.end(), [&](const Figure& kept) { return kept.name == name; });
    if (same != run.figures.end()) {
        *same = figure;
    } else {
        run.figures.push_back(figure);
    }
}

std::vector<Figure> ReportedFigures() {
    Run& run = TheRun();
    const std::lock_guard hold(run.lock);
    return run.figures;
}

bool SaveFigures(const std::filesystem::path& file, const std::filesystem::path& previous) {
    // A snapshot: the lock is released before the slow work of running git and writing files.
    const std::vector<Figure> figures = ReportedFigures();
    if (figures.empty()) {
        // A run filtered down to benchmarks without figures leaves the last full run's file alone.
        std::printf("No figures in this run; %s left as it was\n", file.c_str());
        return true;
    }
    std::printf("\nFigures of this run:\n");
    for (const Figure& figure : figures) {
        PrintLine("  ", figure);
    }
    nlohmann::ordered_json saved;
    saved["time"] = UtcNow();
    saved["commit"] = SourceCommit();
    saved["hardwareThreads"] = std::thread::hardware_concurrency();
    saved["figures"] = nlohmann::ordered_json::array();
    for (const Figure& figure : figures) {
        saved["figures"].push_back({{"name", figure.name},
                                    {"game", NumberOrNull(figure.game)},
                                    {"baseline", NumberOrNull(figure.baseline)},
                                    {"ratio", NumberOrNull(figure.ratio)},
                                    {"unit", figure.unit}});
    }

    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        // On POSIX this replaces an existing previous file. It must come before the ofstream
        // below, which would truncate the old figures; if it fails, nothing is written and they
        // stay in place.
        std::filesystem::rename(file, previous, error);
        if (error) {
            std::fprintf(stderr, "bench: cannot move %s to %s: %s\n", file.c_str(), previous.c_str(),
                         error.message().c_str());
            return false;
        }
    }
    std::ofstream out(file);
    out << saved.dump(2) << '\n';
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the stream
    // state tested next.
    out.close();
    if (!out) {
        std::fprintf(stderr, "bench: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("Figures of this run saved in %s\n", file.c_str());

    std::string when;
    const std::map<std::string, double> before = PreviousRatios(previous, when);
    if (!before.empty()) {
        std::printf("Ratios against the run before (%s, kept in %s):\n", when.c_str(), previous.c_str());
        for (const Figure& figure : figures) {
            const auto found = before.find(figure.name);
            if (found != before.end()) {
                std::printf("  %s: ratio %.3g, was %.3g\n", figure.name.c_str(), figure.ratio, found->second);
            } else {
                std::printf("  %s: ratio %.3g, new\n", figure.name.c_str(), figure.ratio);
            }
        }
    }
    return true;
}

} // namespace bench
