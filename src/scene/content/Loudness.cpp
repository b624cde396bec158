/*
 * Measures interleaved samples in three ways: gated loudness, the largest sample and the peak
 * between samples. For loudness, the samples of each channel pass through a shelf and then a
 * high-pass filter, their squares are added up per frame, and overlapping blocks of that power are
 * averaged twice, the second time with a threshold taken from the first. For the true peak, a
 * table of filter taps built once estimates three points between neighbouring samples. Silence and
 * unusable input come out as minus infinity in all three, so callers must expect that value.
 */
#include "scene/content/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace zelvoria {

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    // Transposed direct form II: z1 and z2 carry the filter's memory from one sample to the next,
    // so samples must arrive in time order. z1 is updated before z2 because it needs the old z2.
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting filter, derived for any sample rate from their analogue
// prototypes (at 48 kHz they give the recommendation's published coefficients).
Biquad HighShelf(int sampleRate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    // vh is the gain at the top of the band, about 1.58 here; low frequencies pass with gain 1.
    const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int sampleRate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the sound adds no loudness once
    // the filter settles.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare <= 0.0 ? -std::numeric_limits<double>::infinity() : -0.691 + 10.0 * std::log10(meanSquare);
}

} // namespace

double IntegratedLoudness(const std::vector<float>& samples, int channels, int sampleRate) {
    // Past this check there is at least one whole frame, so the division by frames below is never
    // by zero.
    if (channels <= 0 || sampleRate <= 0 || samples.size() < std::size_t(channels)) {
        return -std::numeric_limits<double>::infinity();
    }
    const std::size_t frames = samples.size() / std::size_t(channels);
    // K-weighted squares, summed over the channels (each with weight 1: mono, left and right).
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // New filters for each channel, so that no memory leaks from one channel into the next.
        Biquad shelf = HighShelf(sampleRate), pass = HighPass(sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = pass.Run(shelf.Run(samples[i * std::size_t(channels) + std::size_t(c)]));
            power[i] += y * y;
        }
    }
    // At 48000 Hz a block is 19200 frames and a step 4800, so neighbouring blocks share three
    // quarters of their frames.
    const auto block = std::size_t(0.4 * sampleRate), step = std::size_t(0.1 * sampleRate);
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0.0;
        for (const double p : power) {
            sum += p;
        }
        blocks.push_back(sum / double(frames));
    } else {
        // running[i] is the sum of the first i powers, which makes a block's sum one subtraction
        // whatever its length.
        std::vector<double> running(frames + 1, 0.0);
        for (std::size_t i = 0; i < frames; ++i) {
            running[i + 1] = running[i] + power[i];
        }
        // Only full blocks count: 48000 frames at 48000 Hz give seven, starting at 0 to 28800, and
        // a shorter tail is left out.
        for (std::size_t start = 0; start + block <= frames; start += step) {
            blocks.push_back((running[start + block] - running[start]) / double(block));
        }
    }
    // Averages the mean squares, not the decibel values, of the blocks strictly above the
    // threshold; 0 means none passed.
    const auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (const double b : blocks) {
            if (ToLufs(b) > threshold) {
                sum += b;
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / count;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    // If the first pass gives -20 LUFS, blocks at or below -30 are dropped here and the rest
    // averaged again.
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

double SamplePeakDbfs(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    // A peak of 0.5 gives about -6.02; zero is caught first because it has no logarithm.
    return peak <= 0.0f ? -std::numeric_limits<double>::infinity() : 20.0 * std::log10(double(peak));
}

namespace {

constexpr int kOversampling = 4;
constexpr int kTapsPerPhase = 16;
// The tap that weighs the sample the interpolated point follows.
constexpr int kCentreTap = kTapsPerPhase / 2 - 1;

// The interpolator's phases: phase k gives the point k / 4 of a sample after the one it is
// centred on, from kTapsPerPhase samples around it (a Kaiser-windowed sinc, beta 8).
struct Interpolator {
    std::array<std::array<double, kTapsPerPhase>, kOversampling> taps{};
    Interpolator() {
        const auto besselI0 = [](double x) {
            double sum = 1.0, term = 1.0;
            for (int k = 1; k < 30; ++k) {
                // Each term of the Bessel series follows from the one before, so no factorials are
                // needed.
                term *= (x / (2.0 * k)) * (x / (2.0 * k));
                sum += term;
            }
            return sum;
        };
        constexpr double kBeta = 8.0;
        constexpr double kHalf = kTapsPerPhase / 2.0;
        for (int phase = 0; phase < kOversampling; ++phase) {
            const double offset = double(phase) / kOversampling;
            double total = 0.0;
            for (int j = 0; j < kTapsPerPhase; ++j) {
                // Tap j weighs the sample j - kCentreTap away from the one the point follows.
                const double t = double(j - kCentreTap) - offset;
                // At t = 0 the quotient would be 0 / 0; its limit is 1.
                const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
                const double r = t / kHalf;
                const double window =
                    std::abs(r) >= 1.0 ? 0.0 : besselI0(kBeta * std::sqrt(1.0 - r * r)) / besselI0(kBeta);
                taps[std::size_t(phase)][std::size_t(j)] = sinc * window;
                total += sinc * window;
            }
            // Each phase passes a constant unchanged.
            for (double& tap : taps[std::size_t(phase)]) {
                tap /= total;
            }
        }
    }
};

} // namespace

double TruePeakDbtp(const std::vector<float>& samples, int channels) {
    static const Interpolator kInterpolator;
    if (channels <= 0 || samples.empty()) {
        return -std::numeric_limits<double>::infinity();
    }
    const auto stride = std::size_t(channels);
    const auto frames = static_cast<std::ptrdiff_t>(samples.size() / stride);
    double peak = 0.0;
    for (std::size_t c = 0; c < stride; ++c) {
        // Frames outside the sound read as silence, so the taps may reach past both ends.
        const auto sample = [&](std::ptrdiff_t frame) {
            return frame < 0 || frame >= frames ? 0.0 : double(samples[std::size_t(frame) * stride + c]);
        };
        // Starting at -1 covers the points between the silence before the sound and its first
        // sample.
        for (std::ptrdiff_t frame = -1; frame < frames; ++frame) {
            peak = std::max(peak, std::abs(sample(frame)));
            // Phase 0 falls on the sample itself, which was compared directly above.
            for (int phase = 1; phase < kOversampling; ++phase) {
                const auto& taps = kInterpolator.taps[std::size_t(phase)];
                double value = 0.0;
                for (int j = 0; j < kTapsPerPhase; ++j) {
                    // For frame 100 the taps read frames 93 to 108, and phase 2 gives the point
                    // halfway between 100 and 101.
                    value += taps[std::size_t(j)] * sample(frame + j - kCentreTap);
                }
                peak = std::max(peak, std::abs(value));
            }
        }
    }
    return peak <= 0.0 ? -std::numeric_limits<double>::infinity() : 20.0 * std::log10(peak);
}

} // namespace zelvoria
