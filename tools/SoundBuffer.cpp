/*
 * Holds a sound as interleaved float samples and takes it through mixing, level adjustment and
 * writing to a WAV file. Voices are summed with Add, which wraps or drops frames outside the
 * buffer, whereas Get and Set index directly and need a valid frame and channel. NormalizeLoudness
 * repeats LimitToLoudness until the true peak fits. Level changes rewrite the samples in place, so
 * anything added or faded afterwards shifts the loudness already reached.
 */
#include "SoundBuffer.h"

#include "scene/content/Loudness.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>
#include <stdexcept>

namespace tools {

// _samples is sized from _frames, which relies on the header declaring _frames first: members are
// initialized in declaration order.
SoundBuffer::SoundBuffer(int sampleRate, double seconds, int channels, bool looping)
    : _sampleRate(sampleRate), _channels(channels), _frames(std::llround(seconds * sampleRate)), _looping(looping),
      _samples(static_cast<std::size_t>(_frames * channels), 0.0f) {}

void SoundBuffer::Add(std::int64_t frame, float value, float pan) {
    if (_looping) {
        // The remainder keeps the sign of frame: in a loop of 100 frames, 250 becomes 50, but -30
        // stays -30 and needs the addition to become 70.
        frame %= _frames;
        if (frame < 0) {
            frame += _frames;
        }
    } else if (frame < 0 || frame >= _frames) {
        return;
    }
    const auto index = static_cast<std::size_t>(frame * _channels);
    if (_channels == 1) {
        _samples[index] += value;
        return;
    }
    // Equal-power panning keeps a sound equally loud wherever it sits.
    const double angle = (std::clamp(double(pan), -1.0, 1.0) + 1.0) * 0.25 * 3.14159265358979323846;
    // The factor √2 makes the centre neutral: at pan 0 both cosine and sine are 0.7071, so each
    // channel gets value itself. Hard left gives 1.414 × value and 0.
    _samples[index] += value * float(std::cos(angle) * 1.41421356);
    _samples[index + 1] += value * float(std::sin(angle) * 1.41421356);
}

float SoundBuffer::Get(std::int64_t frame, int channel) const {
    return _samples[static_cast<std::size_t>(frame * _channels + channel)];
}

void SoundBuffer::Set(std::int64_t frame, int channel, float value) {
    _samples[static_cast<std::size_t>(frame * _channels + channel)] = value;
}

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (const float s : _samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void SoundBuffer::Scale(float factor) {
    for (float& s : _samples) {
        s *= factor;
    }
}

double SoundBuffer::Loudness() const { return zelvoria::IntegratedLoudness(_samples, _channels, _sampleRate); }

void SoundBuffer::LimitToLoudness(double targetLufs, double ceilingDbfs) {
    const double ceiling = std::pow(10.0, ceilingDbfs / 20.0);
    // Peaks above the knee are bent smoothly towards the ceiling, which they never reach.
    const double knee = ceiling * 0.75;
    // Bending the peaks also lowers the loudness, so it is measured again and the gain reapplied,
    // up to six times. A sound at -22 LUFS with a target of -16 first gets a gain of 10^(6/20),
    // about 2.
    for (int pass = 0; pass < 6; ++pass) {
        const double loudness = Loudness();
        // Silence has no finite loudness, and a gain derived from it would ruin the samples.
        if (!std::isfinite(loudness)) {
            return;
        }
        const double gain = std::pow(10.0, (targetLufs - loudness) / 20.0);
        if (std::abs(gain - 1.0) < 0.002 && Peak() <= ceiling) {
            return;
        }
        for (float& s : _samples) {
            double v = s * gain;
            const double size = std::abs(v);
            if (size > knee) {
                // The curve leaves the knee with slope 1, so there is no corner to hear. With a
                // ceiling of 0.88 and a knee of 0.66, a size of 1.1 becomes 0.66 + 0.22 × tanh(2),
                // about 0.872.
                v = std::copysign(knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee)), v);
            }
            s = static_cast<float>(v);
        }
    }
}

void SoundBuffer::NormalizeLoudness(double targetLufs, double ceilingDbtp) {
    // A bright sound peaks between its samples above its largest one (fire's crackle by more than
    // 4 dB): the samples are held lower, by what the true peak still overshoots, until it fits.
    double sampleCeiling = ceilingDbtp;
    for (int attempt = 0; attempt < 12; ++attempt) {
        LimitToLoudness(targetLufs, sampleCeiling);
        const double overshoot = TruePeak() - ceilingDbtp;
        if (overshoot <= 0.0) {
            return;
        }
        // The extra 0.05 dB keeps the steps from shrinking to nothing just above the ceiling. With
        // a ceiling of -1.1 and a true peak of 0.4, the overshoot is 1.5 and the next sample
        // ceiling is -2.65.
        sampleCeiling -= overshoot + 0.05;
    }
}

double SoundBuffer::TruePeak() const { return zelvoria::TruePeakDbtp(_samples, _channels); }

void SoundBuffer::NormalizePeak(float peak) {
    const float current = Peak();
    if (current > 0.0f) {
        Scale(peak / current);
    }
}

void SoundBuffer::FadeEdges(double seconds) {
    // Capped at half the sound so that the two fades never overlap. The weight starts at 0, so the
    // outermost frames become silent.
    const auto fade = std::min<std::int64_t>(_frames / 2, std::llround(seconds * _sampleRate));
    for (std::int64_t i = 0; i < fade; ++i) {
        const float w = float(i) / float(fade);
        for (int c = 0; c < _channels; ++c) {
            Set(i, c, Get(i, c) * w);
            Set(_frames - 1 - i, c, Get(_frames - 1 - i, c) * w);
        }
    }
}

void SoundBuffer::SaveWav(const std::filesystem::path& file) const {
    std::vector<short> pcm(_samples.size());
    std::transform(_samples.begin(), _samples.end(), pcm.begin(),
                   [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = _sampleRate;
    info.channels = _channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    }
    const sf_count_t written = sf_writef_short(out, pcm.data(), _frames);
    // Closed before the count is checked, so the file is released even when the exception is
    // thrown.
    sf_close(out);
    if (written != _frames) {
        throw std::runtime_error("cannot write all of " + file.string());
    }
}

} // namespace tools
