// The figures a benchmark run reports: each one the game's measure beside a bare program's measure of
// the same work, taken in the same run on the same machine, both from several samples. The run's main
// writes them all to a JSON file at the end so the next run, after a change, can be laid beside it.

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The middle of a set of samples and how far they spread.
struct Spread {
    double median = 0; // of an even count, the mean of the two in the middle
    double low = 0;
    double high = 0;
    std::size_t samples = 0;
};
[[nodiscard]] Spread SpreadOf(std::vector<double> samples);

// What a figure is held to: its ratio (game / baseline) at most or at least a value, or the game's own
// median at most a value (in the figure's unit).
struct Target {
    enum class Kind { None, RatioAtMost, RatioAtLeast, GameAtMost };
    Kind kind = Kind::None;
    double value = 0;

    [[nodiscard]] static Target RatioAtMost(double ratio) { return {Kind::RatioAtMost, ratio}; }
    [[nodiscard]] static Target RatioAtLeast(double ratio) { return {Kind::RatioAtLeast, ratio}; }
    [[nodiscard]] static Target GameAtMost(double value) { return {Kind::GameAtMost, value}; }
};

struct Figure {
    std::string name;
    Spread game;
    Spread baseline;
    double ratio = 0; // of the medians; NaN when the baseline's is zero
    std::string unit;
    Target target;
    std::optional<bool> met; // none without a target (or without a ratio to hold to one)
    double load = 0;         // the machine's load average over the last minute, when reported
};

// Prints "NAME: game G UNIT (LOW-HIGH, N samples), baseline B UNIT (...), ratio R[, target T: met|MISSED],
// load L" and keeps it for the run's JSON file. A name reported again in the same run replaces the
// figure it had.
void ReportFigure(const std::string& name, const std::vector<double>& game, const std::vector<double>& baseline,
                  const std::string& unit, Target target = {});

// Every figure reported so far in this run, in the order first reported.
[[nodiscard]] std::vector<Figure> ReportedFigures();

// Writes the run's figures to `file` (the file a run before left there is moved to `previous` first),
// prints them again with the targets missed counted, and how each ratio moved against that previous
// run. Returns false with a line on standard error when the file cannot be written.
bool SaveFigures(const std::filesystem::path& file, const std::filesystem::path& previous);

} // namespace bench
