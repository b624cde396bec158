// What counting an answer costs the main thread once the statistics hold a full year: the day's
// tally is changed and the whole entry written out for the save writer (here an in-memory store,
// so the figure is the game's own work, not the disk's).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/PlayerStatistics.h"
#include "platform/clock/ManualClock.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace {

using zelvoria::GameDataManager;
using zelvoria::PlayerStatistics;

// A year of a keen player: every day every grid, its finds spread over `steps` fifth-second steps.
std::vector<zelvoria::StatisticsDay> YearOfPlay(std::size_t steps) {
    std::vector<zelvoria::StatisticsDay> days;
    auto date = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    for (int day = 0; day < PlayerStatistics::kDaysKept; ++day, date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        zelvoria::StatisticsDay played{text, {}};
        for (auto& grid : played.grids) {
            grid.answers = 60;
            grid.correct = 50;
            for (std::size_t step = 0; step < steps; ++step) {
                grid.findTimes[step * (zelvoria::kFindTimeSteps / steps)] = 50 / static_cast<std::int32_t>(steps);
            }
        }
        days.push_back(std::move(played));
    }
    return days;
}

void BM_StatisticsRecordAnswerAfterAYear(benchmark::State& state) {
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock{platform::LocalDateTime::FromWallClock(
        std::chrono::local_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{12}, std::chrono::hours{1})};
    const std::string year = PlayerStatistics::ToJson(YearOfPlay(static_cast<std::size_t>(state.range(0))));
    store.SetString(PlayerStatistics::kStatisticsKey, year);
    GameDataManager::Configure(store, clock);
    GameDataManager::ResetInMemoryState();
    benchmark::DoNotOptimize(PlayerStatistics::GetDays().size());
    for (auto _ : state) {
        PlayerStatistics::RecordAnswer(5, true, 3.3f);
    }
    state.counters["entry_kB"] = static_cast<double>(year.size()) / 1000.0;
    GameDataManager::ResetInMemoryState();
}
BENCHMARK(BM_StatisticsRecordAnswerAfterAYear)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_StatisticsLoadAYear(benchmark::State& state) {
    const std::string year = PlayerStatistics::ToJson(YearOfPlay(40));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerStatistics::FromJson(year).size());
    }
}
BENCHMARK(BM_StatisticsLoadAYear)->Unit(benchmark::kMillisecond);

} // namespace
