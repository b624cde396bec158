// The loudness meter: reference tones of the recommendation, gating, and stereo.

#include "scene/content/Loudness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using zelvoria::IntegratedLoudness;
using zelvoria::SamplePeakDbfs;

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
