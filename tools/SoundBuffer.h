#pragma once
// Samples being synthesized, in floats, mono or stereo. A looping buffer wraps whatever is written
// past its end around to its start, so a note ringing over the loop point carries on seamlessly
// when the sound is played again from the top.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// Integrated loudness of the game's sounds (LUFS) and the highest the waveform may reach, between
// the samples too (dBTP, 4x oversampled); the sound tests hold the files to the same figures.
inline constexpr double kEffectLoudness = -16.0;
inline constexpr double kMusicLoudness = -21.0;
inline constexpr double kPeakCeiling = -1.1;

class SoundBuffer {
public:
    SoundBuffer(int sampleRate, double seconds, int channels, bool looping);

    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] std::int64_t Frames() const { return _frames; }
    [[nodiscard]] double Seconds() const { return double(_frames) / _sampleRate; }
    [[nodiscard]] bool Looping() const { return _looping; }

    // Adds to one frame; pan -1 is left, +1 right (mono ignores it). Frames outside are wrapped
    // (looping) or dropped.
    void Add(std::int64_t frame, float value, float pan = 0.0f);
    [[nodiscard]] float Get(std::int64_t frame, int channel) const;
    void Set(std::int64_t frame, int channel, float value);

    [[nodiscard]] float Peak() const;
    void Scale(float factor);
    // Scales the whole sound so that its loudest sample reaches peak.
    void NormalizePeak(float peak);
    // Brings the sound to an integrated loudness (LUFS, ITU-R BS.1770) with its true peak at or
    // under the ceiling (dBTP): a gain, and where that would clip, a soft limit on the few loudest
    // peaks.
    void NormalizeLoudness(double targetLufs, double ceilingDbtp);
    [[nodiscard]] double Loudness() const;
    [[nodiscard]] double TruePeak() const; // dBTP
    // Short fades at both ends of a one-shot sound, so it never starts or stops with a click.
    void FadeEdges(double seconds);

    // 16-bit PCM WAV; the same samples always give the same bytes.
    void SaveWav(const std::filesystem::path& file) const;

private:
    // The gain to the loudness, with a soft limit keeping every sample under the ceiling (dBFS).
    void LimitToLoudness(double targetLufs, double ceilingDbfs);

    int _sampleRate;
    int _channels;
    std::int64_t _frames;
    bool _looping;
    std::vector<float> _samples; // interleaved
};

} // namespace tools
