/*
 * Turns the samples of a benchmark into a figure (median, spread, ratio to a baseline, verdict on
 * its target), prints it, and saves the run's figures as JSON. ReportFigure builds each figure and
 * keeps it in one process-wide list behind a lock. SaveFigures works on a copy of that list, so
 * call it after the last benchmark has reported. It moves the older file aside before writing,
 * then reads that file back to compare ratios by figure name. NaN stands for a number that could
 * not be had and becomes null in the JSON.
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
#include <optional>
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

// Built on the first call, so it does not depend on the order in which static objects are
// initialised. Callers take the lock themselves before touching the figures.
Run& TheRun() {
    static Run run;
    return run;
}

// gmtime_r fills the caller's own struct instead of a shared one. A four-digit year gives 20
// characters, well within the buffer.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Empty when git cannot be run or the folder is no repository: its complaint is dropped and
// nothing arrives on the pipe. Uncommitted changes do not show in the hash.
std::string SourceCommit() {
    std::string commit;
    const std::string command = "git -C '" + std::string(ZELVORIA_SOURCE_DIR) + "' rev-parse HEAD 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            commit = line;
            // git ends the hash with a newline, which would otherwise end up inside the JSON
            // string.
            while (!commit.empty() && (commit.back() == '\n' || commit.back() == '\r')) {
                commit.pop_back();
            }
        }
        pclose(pipe);
    }
    return commit;
}

// JSON has no way to write NaN or infinity; a default-built value is null.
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
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so takes the early return below.
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    if (!saved.is_object() || !saved.contains("figures") || !saved["figures"].is_array()) {
        return ratios;
    }
    // Set only once the file has proved usable; on the returns above the caller's string stays as
    // it was.
    when = saved.value("time", std::string());
    for (const auto& figure : saved["figures"]) {
        // A ratio saved as null is not a number and is skipped, so that figure is later listed as
        // new.
        if (figure.is_object() && figure.contains("name") && figure["name"].is_string() && figure.contains("ratio") &&
            figure["ratio"].is_number()) {
            ratios[figure["name"].get<std::string>()] = figure["ratio"].get<double>();
        }
    }
    return ratios;
}

// %g drops needless zeros: a ratio of at most 2 reads "<= 2x", and 15 with the unit "% of a core"
// reads "<= 15 % of a core". The unit goes in as an argument, so its percent sign is not taken for
// a format.
std::string TargetText(const Target& target, const std::string& unit) {
    char text[64];
    switch (target.kind) {
    case Target::Kind::None: return "";
    case Target::Kind::RatioAtMost: std::snprintf(text, sizeof text, "<= %gx", target.value); break;
    case Target::Kind::RatioAtLeast: std::snprintf(text, sizeof text, ">= %gx", target.value); break;
    case Target::Kind::GameAtMost: std::snprintf(text, sizeof text, "<= %g %s", target.value, unit.c_str()); break;
    }
    return text;
}

// Three answers: met, missed, or none when there is no target or no finite ratio to judge. Bounds
// are inclusive. GameAtMost looks only at the game's median, so a zero baseline does not keep it
// from a verdict.
std::optional<bool> Met(const Target& target, double game, double ratio) {
    switch (target.kind) {
    case Target::Kind::None: return std::nullopt;
    case Target::Kind::RatioAtMost: return std::isfinite(ratio) ? std::optional(ratio <= target.value) : std::nullopt;
    case Target::Kind::RatioAtLeast: return std::isfinite(ratio) ? std::optional(ratio >= target.value) : std::nullopt;
    case Target::Kind::GameAtMost: return game <= target.value;
    }
    return std::nullopt;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    // The first number in the file is the one-minute average. Where the file cannot be opened the
    // read leaves this NaN in place.
    double load = std::nan("");
    in >> load;
    return load;
}

// Four significant digits: a median of 12.3456 prints as 12.35.
std::string SpreadText(const Spread& spread, const std::string& unit) {
    char text[128];
    std::snprintf(text, sizeof text, "%.4g %s (%.4g-%.4g, %zu sample%s)", spread.median, unit.c_str(), spread.low,
                  spread.high, spread.samples, spread.samples == 1 ? "" : "s");
    return text;
}

void PrintLine(const char* indent, const Figure& figure) {
    std::string line = std::string(indent) + figure.name + ": game " + SpreadText(figure.game, figure.unit) +
                       ", baseline " + SpreadText(figure.baseline, figure.unit);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, ", ratio %.3g", figure.ratio);
    line += ratio;
    if (figure.target.kind != Target::Kind::None) {
        // The empty case has to be tested first, since the next test reads the value inside the
        // optional.
        line += ", target " + TargetText(figure.target, figure.unit) + ": " +
                (!figure.met   ? "no figure"
                 : *figure.met ? "met"
                               : "MISSED");
    }
    char load[32];
    std::snprintf(load, sizeof load, ", load %.1f", figure.load);
    line += load;
    std::printf("%s\n", line.c_str());
    // Standard output is buffered in blocks when it goes to a file or pipe; flushing shows each
    // figure as soon as it is measured.
    std::fflush(stdout);
}

nlohmann::ordered_json SpreadJson(const Spread& spread) {
    return {{"median", NumberOrNull(spread.median)},
            {"low", NumberOrNull(spread.low)},
            {"high", NumberOrNull(spread.high)},
            {"samples", spread.samples}};
}

} // namespace

// Takes the samples by value because it sorts them; the caller's order is left alone.
Spread SpreadOf(std::vector<double> samples) {
    Spread spread;
    spread.samples = samples.size();
    if (samples.empty()) {
        // Zeros here would look like a real measure; NaN carries on into the ratio and the JSON
        // instead.
        spread.median = spread.low = spread.high = std::nan("");
        return spread;
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    // For 1, 2, 9 the middle index is 1 and the median 2; for 1, 2, 4, 9 it is 2, giving (2 + 4) /
    // 2 = 3.
    spread.median = samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    spread.low = samples.front();
    spread.high = samples.back();
    return spread;
}

void ReportFigure(const std::string& name, const std::vector<double>& game, const std::vector<double>& baseline,
                  const std::string& unit, Target target) {
    Figure figure;
    figure.name = name;
    figure.game = SpreadOf(game);
    figure.baseline = SpreadOf(baseline);
    // An empty baseline has a NaN median, which passes the test against zero and still makes the
    // ratio NaN.
    figure.ratio = figure.baseline.median != 0 ? figure.game.median / figure.baseline.median : std::nan("");
    figure.unit = unit;
    figure.target = target;
    figure.met = Met(target, figure.game.median, figure.ratio);
    // Read when the figure is reported, after its samples were taken, so the benchmark's own work
    // is part of the load.
    figure.load = LoadAverage();
    PrintLine("", figure);
    Run& run = TheRun();
    const std::lock_guard hold(run.lock);
    // A benchmark run again (repetitions) reports its figures again: the last measure counts.
    const auto same =
        std::find_if(run.figures.begin(), run.figures.end(), [&](const Figure& kept) { return kept.name == name; });
    // Overwriting in place keeps the figure at the position where it was first reported.
    if (same != run.figures.end()) {
        *same = figure;
    } else {
        run.figures.push_back(figure);
    }
}

std::vector<Figure> ReportedFigures() {
    Run& run = TheRun();
    const std::lock_guard hold(run.lock);
    // The copy is made while the lock is still held, so the caller can go through it without
    // locking.
    return run.figures;
}

bool SaveFigures(const std::filesystem::path& file, const std::filesystem::path& previous) {
    const std::vector<Figure> figures = ReportedFigures();
    if (figures.empty()) {
        // A run filtered down to benchmarks without figures leaves the last full run's file alone.
        std::printf("No figures in this run; %s left as it was\n", file.c_str());
        return true;
    }
    std::printf("\nFigures of this run:\n");
    std::vector<std::string> missed;
    std::size_t held = 0;
    for (const Figure& figure : figures) {
        PrintLine("  ", figure);
        // Counts figures with a verdict, not all figures. Each missed one is among them, so the
        // subtraction below cannot wrap: with 10 figures, 6 judged and 1 missed, it prints "5 of 6
        // met".
        held += figure.met ? 1 : 0;
        if (figure.met && !*figure.met) {
            missed.push_back(figure.name);
        }
    }
    std::printf("Targets: %zu of %zu met\n", held - missed.size(), held);
    for (const std::string& name : missed) {
        std::printf("  MISSED: %s\n", name.c_str());
    }
    // The ordered kind keeps keys as inserted, so the file opens with the time and commit and
    // stays easy to compare by eye.
    nlohmann::ordered_json saved;
    saved["time"] = UtcNow();
    saved["commit"] = SourceCommit();
    saved["hardwareThreads"] = std::thread::hardware_concurrency();
    saved["figures"] = nlohmann::ordered_json::array();
    for (const Figure& figure : figures) {
        saved["figures"].push_back(
            {{"name", figure.name},
             {"game", NumberOrNull(figure.game.median)},
             {"baseline", NumberOrNull(figure.baseline.median)},
             {"ratio", NumberOrNull(figure.ratio)},
             {"unit", figure.unit},
             {"gameSpread", SpreadJson(figure.game)},
             {"baselineSpread", SpreadJson(figure.baseline)},
             {"target", TargetText(figure.target, figure.unit)},
             {"met", figure.met ? nlohmann::ordered_json(*figure.met) : nlohmann::ordered_json()},
             {"load", NumberOrNull(figure.load)}});
    }

    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        // On POSIX a rename replaces an existing target, so only one older run is kept. Failing
        // here returns before the output is opened, which would empty the old figures.
        std::filesystem::rename(file, previous, error);
        if (error) {
            std::fprintf(stderr, "bench: cannot move %s to %s: %s\n", file.c_str(), previous.c_str(),
                         error.message().c_str());
            return false;
        }
    }
    std::ofstream out(file);
    out << saved.dump(2) << '\n';
    // Closed before the check because buffered text may only reach the disk, and fail, at this
    // point.
    out.close();
    if (!out) {
        std::fprintf(stderr, "bench: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("Figures of this run saved in %s\n", file.c_str());

    std::string when;
    // Must come after the rename: until then this path holds the run before the last one, or
    // nothing.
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
