// The loudness meter: reference tones of the recommendation, gating, and stereo.

#include "scene/content/Loudness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

using zelvoria::IntegratedLoudness;
using zelvoria::SamplePeakDbfs;
using zelvoria::TruePeakDbtp;

namespace {

constexpr int kRate = 44100;

// Makes a sine in interleaved order with the same value in each channel, so a stereo tone holds
// twice the samples of a mono one.
std::vector<float> Tone(double frequency, double amplitude, double seconds, int channels = 1) {
    std::vector<float> samples;
    const auto frames = std::size_t(seconds * kRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kRate));
        for (int c = 0; c < channels; ++c) {
            samples.push_back(v);
        }
    }
    return samples;
}

} // namespace

TEST(Loudness, AFullScaleKilohertzToneInOneChannelReadsMinusThree) {
    // A sine's mean square is half its squared amplitude, and 10·log10(0.5) = -3.01.
    EXPECT_NEAR(IntegratedLoudness(Tone(1000, 1.0, 5.0), 1, kRate), -3.01, 0.1);
    // Every 20 dB down is 20 LU down; two channels add up to 3 LU more.
    EXPECT_NEAR(IntegratedLoudness(Tone(1000, 0.1, 5.0), 1, kRate), -23.01, 0.1);
    // Two equal channels double the power: -23.01 + 3.01 = -20.0.
    EXPECT_NEAR(IntegratedLoudness(Tone(1000, 0.1, 5.0, 2), 2, kRate), -20.0, 0.1);
}

TEST(Loudness, TheWeightingHearsLowRumbleLessAndPresenceMore) {
    const double kilohertz = IntegratedLoudness(Tone(1000, 0.5, 3.0), 1, kRate);
    // The same amplitude is used at each frequency, so only the weighting can separate the
    // readings.
    EXPECT_LT(IntegratedLoudness(Tone(30, 0.5, 3.0), 1, kRate), kilohertz - 1.0);
    EXPECT_GT(IntegratedLoudness(Tone(4000, 0.5, 3.0), 1, kRate), kilohertz + 2.0);
}

TEST(Loudness, SilenceAfterASoundDoesNotMakeItQuieter) {
    std::vector<float> sound = Tone(1000, 0.3, 2.0);
    const double alone = IntegratedLoudness(sound, 1, kRate);
    // Three parts silence to one part tone. A plain mean would fall by 10·log10(4), about 6 LU,
    // far outside the tolerance.
    sound.resize(sound.size() * 4, 0.0f);
    EXPECT_NEAR(IntegratedLoudness(sound, 1, kRate), alone, 0.5);
}

TEST(Loudness, AClickShorterThanABlockIsStillMeasured) {
    // A tenth of a second has to read like two seconds of the same tone.
    const double click = IntegratedLoudness(Tone(1000, 0.5, 0.1), 1, kRate);
    EXPECT_NEAR(click, IntegratedLoudness(Tone(1000, 0.5, 2.0), 1, kRate), 0.3);
    // The peak is unweighted: 20·log10(0.5) = -6.02.
    EXPECT_NEAR(SamplePeakDbfs(Tone(1000, 0.5, 0.1)), -6.02, 0.01);
}

TEST(Loudness, TheTruePeakFindsWhatLiesBetweenTheSamples) {
    struct Case {
        const char* what;
        double frequency;
        double phase; // radians
        int channels;
        double samplePeak; // dBFS
        double truePeak;   // dBTP
    };
    // A quarter of the sample rate, sampled 45 degrees off its crests, never shows them: every
    // sample is 0.707 of the true peak, 3 dB under it. A slow tone is sampled on its crest.
    const Case cases[] = {
        {"a quarter of the rate, off its crests", kRate / 4.0, std::numbers::pi / 4.0, 1, -6.02 - 3.01, -6.02},
        {"the same in two channels", kRate / 4.0, std::numbers::pi / 4.0, 2, -6.02 - 3.01, -6.02},
        {"a slow tone", 441.0, 0.0, 1, -6.02, -6.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples;
        constexpr int kFrames = kRate / 2, kFade = 400;
        for (int i = 0; i < kFrames; ++i) {
            // Faded in and out, as the game's sounds are: a tone cut off hard rings at its ends.
            const double edge = std::min(1.0, double(std::min(i, kFrames - 1 - i)) / kFade);
            const auto v = float(0.5 * edge * std::sin(2.0 * std::numbers::pi * c.frequency * i / kRate + c.phase));
            for (int channel = 0; channel < c.channels; ++channel) {
                samples.push_back(channel == 0 ? v : 0.5f * v);
            }
        }
        EXPECT_NEAR(SamplePeakDbfs(samples), c.samplePeak, 0.02);
        EXPECT_NEAR(TruePeakDbtp(samples, c.channels), c.truePeak, 0.1);
    }
    EXPECT_EQ(TruePeakDbtp({}, 1), -std::numeric_limits<double>::infinity());
}

TEST(Loudness, AHardEdgeOvershootsItsSamplesAsAConverterDrawsIt) {
    // A square wave at full scale rings past full scale between its samples (Gibbs): the true
    // peak is above 0 dBTP though no sample is.
    std::vector<float> square;
    for (int i = 0; i < 4410; ++i) {
        square.push_back((i / 20) % 2 == 0 ? 0.9f : -0.9f);
    }
    EXPECT_NEAR(SamplePeakDbfs(square), 20.0 * std::log10(0.9), 0.01);
    EXPECT_GT(TruePeakDbtp(square, 1), SamplePeakDbfs(square) + 0.5);
}
