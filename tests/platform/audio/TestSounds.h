#pragma once
// Test helpers: sound files written with libsndfile (into a testing_support::TempFolder).

#include <sndfile.h>

#include "support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace test_sounds {

// A 440 Hz tone of `frames` frames at half scale on every channel. `format` is a libsndfile format
// such as SF_FORMAT_WAV | SF_FORMAT_PCM_16. False when libsndfile cannot write it.
inline bool WriteTone(const std::filesystem::path& file, int format, int channels, int sampleRate, long frames) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        return false;
    }
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto frame = static_cast<double>(i / static_cast<std::size_t>(channels));
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * frame / sampleRate));
    }
    const sf_count_t written = sf_writef_float(out, samples.data(), frames);
    sf_close(out);
    return written == frames;
}

} // namespace test_sounds
