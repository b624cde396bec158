/*
 * Checks SoundFile against files that the tests write themselves into a temporary folder. Each
 * parameter row has WriteTone produce a half-scale tone, then asks for its length through
 * ReadLength and through Decode, which must agree. Exact sample values are tested separately with
 * lossless 16-bit files, before and after they are shortened. Unreadable input must give an empty
 * result from both calls and an error in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/TestSounds.h"
#include "support/CaseName.h"

using platform::SoundFile;

namespace {

struct SoundCase {
    const char* fileName;
    int format;
    int channels;
    int sampleRate;
    long frames;
    int decodedChannels;
    float length;

    friend void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.fileName; }
};

class SoundFileFormats : public ::testing::TestWithParam<SoundCase> {
protected:
    testing_support::TempFolder folder;
};

TEST_P(SoundFileFormats, LengthAndSamplesComeFromTheFile) {
    const SoundCase& c = GetParam();
    const auto file = folder.Path() / c.fileName;
    ASSERT_TRUE(test_sounds::WriteTone(file, c.format, c.channels, c.sampleRate, c.frames));

    const auto length = SoundFile::ReadLength(file);
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, c.length, 1e-6f);

    // Frame count and rate must survive decoding even where the channel count does not: the
    // six-channel row expects 12000 frames of one channel, not 72000 samples.
    const auto sound = SoundFile::Decode(file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, c.decodedChannels);
    EXPECT_EQ(sound->sampleRate, c.sampleRate);
    EXPECT_EQ(sound->FrameCount(), static_cast<std::size_t>(c.frames));
    EXPECT_NEAR(sound->Length(), c.length, 1e-6f);
    // The tone is at half scale: the decoded peak must be near 16384, not silence or clipping.
    int peak = 0;
    for (const std::int16_t sample : sound->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // Half of 32768 is 16384, and the margin leaves room for Vorbis loss. Every channel carries
    // the same tone, so adding six channels without scaling would reach full scale and break the
    // upper bound.
    EXPECT_GT(peak, 14000);
    EXPECT_LT(peak, 19000);
}

INSTANTIATE_TEST_SUITE_P(
    SoundFile, SoundFileFormats,
    ::testing::Values(SoundCase{"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 33075, 1, 1.5f},
                      SoundCase{"stereo-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 22050, 2, 0.5f},
                      SoundCase{"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 33075, 1, 1.5f},
                      SoundCase{"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 44100, 2, 1.0f},
                      SoundCase{"surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 48000, 12000, 1, 0.25f}),
    [](const ::testing::TestParamInfo<SoundCase>& row) { return testing_support::CaseName(row.param.fileName); });

// What OpenAL plays is 16-bit: a 16-bit file's samples come out exactly as stored, full scale
// included, and a file cut short keeps the samples it still holds.
TEST(SoundFile, SixteenBitSamplesComeOutAsStored) {
    testing_support::TempFolder folder;
    // Twelve values divide evenly by both channel counts, as sf_write_short needs: 12 mono frames
    // or 6 stereo frames.
    const std::vector<short> stored{-32768, -32767, -12345, -1, 0, 1, 2, 12345, 32766, 32767, 7, -7};
    for (const int channels : {1, 2}) {
        const auto file = folder.Path() / ("exact" + std::to_string(channels) + ".wav");
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(sf_write_short(out, stored.data(), static_cast<sf_count_t>(stored.size())),
                  static_cast<sf_count_t>(stored.size()));
        // Closing completes the header and flushes the data, so it has to come before the file is
        // decoded.
        sf_close(out);

        const auto sound = SoundFile::Decode(file);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, channels);
        EXPECT_EQ(std::vector<short>(sound->samples.begin(), sound->samples.end()), stored) << channels << " channels";

        // Cut inside the last frames: what is left is decoded, whole frames only.
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - 6);
        const auto cut = SoundFile::Decode(file);
        ASSERT_TRUE(cut.has_value());
        // This must hold before std::equal runs, which reads as many values from stored as cut
        // has. Six bytes are three samples, so mono can keep 9 samples, while stereo has 4.5
        // frames left and can keep 8.
        ASSERT_LT(cut->samples.size(), stored.size());
        EXPECT_EQ(cut->samples.size() % static_cast<std::size_t>(channels), 0u);
        EXPECT_TRUE(std::equal(cut->samples.begin(), cut->samples.end(), stored.begin())) << channels << " channels";
    }
}

TEST(SoundFile, UnreadableFilesAreRefusedWithTheFileNamed) {
    testing_support::TempFolder folder;
    const auto missing = folder.Path() / "missing.wav";
    const auto notSound = folder.Path() / "notes.ogg";
    std::ofstream(notSound) << "this is not a sound";

    for (const auto& file : {missing, notSound}) {
        // A new capture for each file keeps the count exact: one line from ReadLength and one from
        // Decode.
        engine::LogCapture capture;
        EXPECT_FALSE(SoundFile::ReadLength(file).has_value()) << file;
        EXPECT_FALSE(SoundFile::Decode(file).has_value()) << file;
        ASSERT_EQ(capture.Lines().size(), 2u) << file;
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(capture.Lines()[0].text.find(file.string()), std::string::npos) << capture.Lines()[0].text;
    }
}

} // namespace
