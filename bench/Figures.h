// The figures a benchmark run reports: each one the game's measure beside a bare program's measure of
// the same work, taken in the same run on the same machine. The run's main writes them all to a JSON
// file at the end so the next run, after a change, can be laid beside it.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;
    double game = 0;
    double baseline = 0;
    double ratio = 0; // game / baseline; NaN when the baseline is zero
    std::string unit;
};

// Prints "NAME: game G UNIT, baseline B UNIT, ratio R" (R = G/B) and keeps it for the run's JSON file.
// A name reported again in the same run replaces the figure it had.
void ReportFigure(const std::string& name, double game, double baseline, const std::string& unit);

// Every figure reported so far in this run, in the order first reported.
[[nodiscard]] std::vector<Figure> ReportedFigures();

// Writes the run's figures to `file` (the file a run before left there is moved to `previous` first),
// and prints how each ratio moved against that previous run. Returns false with a line on standard
// error when the file cannot be written.
bool SaveFigures(const std::filesystem::path& file, const std::filesystem::path& previous);

} // namespace bench
