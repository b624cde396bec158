// The benchmark run: every registered benchmark, then the figures they reported saved beside the build
// (bench-last.json, the run before it kept as bench-previous.json).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "Figures.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::filesystem::path folder(ZELVORIA_BINARY_DIR);
    return bench::SaveFigures(folder / "bench-last.json", folder / "bench-previous.json") ? 0 : 1;
}
