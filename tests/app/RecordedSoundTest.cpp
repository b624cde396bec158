// What the game plays, recorded by OpenAL Soft's wave-file driver: the main menu's music is heard,
// and a player who muted music hears nothing.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class RecordedSound : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "data");
        std::ofstream(folder / "alsoft.conf") << "[wave]\nfile=" << (folder / "out.wav").string() << "\n";
    }

    // Runs the game headless for two seconds of game time with the wave driver; the loudest sample.
    float RecordPeak() {
        const std::string command = "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + (folder / "alsoft.conf").string() + "' '" +
                                    std::string(ZELVORIA_BINARY_DIR) +
                                    "/zelvoria' --headless --frames 120 --data-dir '" + (folder / "data").string() +
                                    "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        SF_INFO info{};
        SNDFILE* file = sf_open((folder / "out.wav").c_str(), SFM_READ, &info);
        if (file == nullptr) {
            ADD_FAILURE() << "no recording: " << sf_strerror(nullptr);
            return -1;
        }
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        const sf_count_t read = sf_read_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
        float peak = 0;
        for (sf_count_t i = 0; i < read; ++i) {
            peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(i)]));
        }
        return peak;
    }

    testing_support::TempFolder temp;
    const fs::path folder = temp.Path();
};

TEST_F(RecordedSound, TheMainMenuMusicIsHeard) { EXPECT_GT(RecordPeak(), 0.02f); }

TEST_F(RecordedSound, MutedMusicIsSilent) {
    {
        platform::SqlitePreferencesStore store(folder / "data" / "preferences.sqlite3");
        store.SetString("gameData", R"({"musicMuted":true})");
    }
    EXPECT_EQ(RecordPeak(), 0.0f);
}

} // namespace
