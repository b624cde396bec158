// The benchmark run: every registered benchmark, then the figures they reported saved beside the build
// (bench-last.json, the run before it kept as bench-previous.json).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "Figures.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    const std::filesystem::path folder(ZELVORIA_BINARY_DIR);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        // The benchmarks after it do not run, but the figures measured so far are kept.
        std::fprintf(stderr, "bench: a benchmark failed: %s\n", error.what());
        (void)bench::SaveFigures(folder / "bench-last.json", folder / "bench-previous.json");
        return 1;
    }
    benchmark::Shutdown();
    return bench::SaveFigures(folder / "bench-last.json", folder / "bench-previous.json") ? 0 : 1;
}
