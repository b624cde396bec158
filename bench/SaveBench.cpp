// What a save costs the main thread: the time a setter of the player record takes, and the frame's
// hand-over of its changes to the save writer, against a bare SQLite upsert of an entry of the same
// size with the same durability (WAL, synchronous=FULL) done where the frame would wait for it. The
// store lies on the build folder's disk, not in memory.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "data/GameDataManager.h"
#include "platform/clock/SystemClock.h"
#include "platform/prefs/BackgroundSaveWriter.h"
#include "platform/prefs/SqlitePreferencesStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBlocks = 10;

// The median and the 99th percentile of each of kBlocks runs of consecutive samples, in milliseconds:
// the samples of a figure.
struct Blocks {
    std::vector<double> medians;
    std::vector<double> p99s;
};

Blocks BlocksOf(const std::vector<double>& microseconds) {
    Blocks blocks;
    const std::size_t size = microseconds.size() / kBlocks;
    for (std::size_t block = 0; block < kBlocks && size > 0; ++block) {
        std::vector<double> part(microseconds.begin() + static_cast<std::ptrdiff_t>(block * size),
                                 microseconds.begin() + static_cast<std::ptrdiff_t>((block + 1) * size));
        std::sort(part.begin(), part.end());
        const auto at = [&](double share) {
            return part[static_cast<std::size_t>(share * static_cast<double>(part.size() - 1))] / 1000;
        };
        blocks.medians.push_back(at(0.5));
        blocks.p99s.push_back(at(0.99));
    }
    return blocks;
}

template <class Work>
double Microseconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::path(ZELVORIA_BINARY_DIR) / "bench-save" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Frames of a game that changes its record: three setters (a correct answer's score, diamonds and
// stars), then the end of the frame hands the changes to the writer. About a millisecond between
// frames, so the writer thread keeps up as it does in play.
void MeasureGame(int frames, std::vector<double>& setters, std::vector<double>& handOvers, std::size_t& entrySize) {
    const fs::path file = FreshFolder("game") / "preferences.sqlite3";
    platform::SqlitePreferencesStore reader(file);
    platform::BackgroundSaveWriter writer([file] { return std::make_unique<platform::SqlitePreferencesStore>(file); });
    platform::SystemClock clock;
    zelvoria::GameDataManager::ResetInMemoryState();
    zelvoria::GameDataManager::Configure(reader, writer, clock);
    (void)zelvoria::GameDataManager::GetGameData();
    zelvoria::GameDataManager::Flush();
    for (int frame = 1; frame <= frames; ++frame) {
        setters.push_back(Microseconds([&] { zelvoria::GameDataManager::SetScore(frame * 15); }));
        setters.push_back(Microseconds([&] { zelvoria::GameDataManager::SetDiamond(frame * 3); }));
        setters.push_back(Microseconds([&] { zelvoria::GameDataManager::SetStar(frame / 10); }));
        handOvers.push_back(Microseconds([] { zelvoria::GameDataManager::CommitPendingSave(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    zelvoria::GameDataManager::Flush();
    entrySize = reader.GetString(zelvoria::GameDataManager::kGameDataKey).value_or("").size();
    zelvoria::GameDataManager::Detach();
}

// The same entry written straight into SQLite, as the game did before it had a writer thread.
std::vector<double> MeasureBareUpsert(int writes, std::size_t entrySize) {
    const fs::path file = FreshFolder("bare") / "preferences.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO preferences (key, value) VALUES ('gameData', ?1) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    std::vector<double> samples;
    for (int i = 0; i < writes; ++i) {
        const std::string value(entrySize, static_cast<char>('a' + i % 26));
        samples.push_back(Microseconds([&] {
            sqlite3_bind_text(upsert, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }));
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    return samples;
}

void BM_SaveOnTheMainThread(benchmark::State& state) {
    Blocks setter;
    Blocks handOver;
    Blocks bare;
    for (auto _ : state) {
        std::vector<double> setters;
        std::vector<double> handOvers;
        std::size_t entrySize = 0;
        MeasureGame(1000, setters, handOvers, entrySize);
        setter = BlocksOf(setters);
        handOver = BlocksOf(handOvers);
        bare = BlocksOf(MeasureBareUpsert(500, entrySize));
    }
    // The targets are absolute (a setter must cost the frame almost nothing), so the game's figure is
    // the one to read; the bare upsert shows what the frame would wait for without the writer.
    const std::string baseline = ", baseline a bare SQLite upsert of the entry (WAL, synchronous=FULL)";
    bench::ReportFigure("save setter median" + baseline, setter.medians, bare.medians, "ms",
                        bench::Target::GameAtMost(0.05));
    bench::ReportFigure("save setter p99" + baseline, setter.p99s, bare.p99s, "ms", bench::Target::GameAtMost(0.2));
    bench::ReportFigure("save frame hand-over median" + baseline, handOver.medians, bare.medians, "ms");
    bench::ReportFigure("save frame hand-over p99" + baseline, handOver.p99s, bare.p99s, "ms");
}

} // namespace

BENCHMARK(BM_SaveOnTheMainThread)->Iterations(1)->Unit(benchmark::kMillisecond);
