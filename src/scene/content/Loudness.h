#pragma once
// Loudness as people hear it, after ITU-R BS.1770: K-weighted mean square, gated in 400 ms
// blocks (absolute gate at -70 LUFS, relative gate 10 LU below the mean). The asset generator
// matches the game's sounds by it, and the sound tests read it back from the files.

#include <vector>

namespace zelvoria {

// Integrated loudness in LUFS of interleaved samples (-1..1) with one or two channels. A sound
// shorter than one block is measured as one block of its own length.
[[nodiscard]] double IntegratedLoudness(const std::vector<float>& samples, int channels, int sampleRate);

// The largest sample, in dB below full scale.
[[nodiscard]] double SamplePeakDbfs(const std::vector<float>& samples);

// The true peak (ITU-R BS.1770 annex 2) in dBTP of interleaved samples with any number of
// channels: each channel oversampled four times through a windowed-sinc interpolator, so the peaks
// a converter draws between the samples count too. A bright sound can peak several dB above its
// largest sample.
[[nodiscard]] double TruePeakDbtp(const std::vector<float>& samples, int channels);

} // namespace zelvoria
