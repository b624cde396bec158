/*
 * Renders tones and noise sample by sample into a buffer, and adds reverb to what is already
 * there. Both generators follow the same path: make a raw value, filter it, shape it with
 * Envelope, scale it by the gain and mix it in with SoundBuffer::Add. Oscillator phases and filter
 * states live only for one call, so voices do not influence each other. AddReverb processes the
 * whole buffer in place, so it has to follow the voices it should affect.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// The usual polynomial correction at a saw or square's jump, which keeps high notes from aliasing.
double PolyBlep(double phase, double step) {
    // Phase runs from 0 to 1 and step is the phase advance per sample, so only the samples within
    // one step of the jump are corrected; the rest get 0.
    if (phase < step) {
        const double u = phase / step;
        return u + u - u * u - 1.0;
    }
    if (phase > 1.0 - step) {
        const double u = (phase - 1.0) / step;
        return u * u + u + u + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    // At phase 0 the plain saw is -1 and the correction is -1 too, giving 0, the middle of the
    // jump.
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Wave::Square: {
        double value = phase < 0.5 ? 1.0 : -1.0;
        value += PolyBlep(phase, step);
        // The square also falls at phase 0.5; shifting by half a cycle moves that jump to where
        // PolyBlep expects it, with the opposite sign.
        value -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
        return value;
    }
    }
    return 0.0;
}

// Attack, decay and release multiply. With length 1, attack 0.1, release 0.2 and decay 2, the
// level at 0.9 is exp(-1.6) * 0.5, about 0.10. A zero attack or release skips that ramp.
double Envelope(double t, double length, double attack, double release, double decay) {
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    double level = attack > 0.0 && t < attack ? t / attack : 1.0;
    if (decay > 0.0 && t > attack) {
        level *= std::exp(-decay * (t - attack));
    }
    if (release > 0.0 && t > length - release) {
        level *= (length - t) / release;
    }
    return level;
}

double OnePoleCoefficient(double cutoff, int sampleRate) { return 1.0 - std::exp(-kTwoPi * cutoff / sampleRate); }

class NoiseSource {
public:
    // A xorshift state of zero would stay zero for good, so seed 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state is never 0, so the result lies strictly between -1 and 1.
        return double(_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

} // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880. Fractional notes are allowed.
double NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

void AddTone(SoundBuffer& buffer, const Tone& tone) {
    const int rate = buffer.SampleRate();
    const auto first = static_cast<std::int64_t>(std::llround(tone.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(tone.length * rate));
    const int voices = tone.detune > 0.0 ? 2 : 1;
    // The detuned voice starts a quarter cycle away, so the two do not begin in step.
    std::array<double, 2> phase{0.0, 0.25};
    double modulatorPhase = 0.0;
    std::vector<double> partialPhase(tone.partials.size(), 0.0);
    double low1 = 0.0, low2 = 0.0;
    const double lowCoefficient = tone.lowpass > 0.0 ? OnePoleCoefficient(tone.lowpass, rate) : 1.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double level = Envelope(t, tone.length, tone.attack, tone.release, tone.decay);
        double frequency = tone.frequency;
        if (tone.glideTo > 0.0) {
            // Interpolates by ratio, so equal times cover equal musical intervals. A glide needs a
            // frequency above zero, because it divides by it.
            frequency *= std::pow(tone.glideTo / tone.frequency, t / tone.length);
        }
        if (tone.vibratoDepth > 0.0) {
            // The depth is in semitones: 12 would swing a full octave each way.
            frequency *= std::pow(2.0, tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0);
        }
        double value = 0.0;
        for (int v = 0; v < voices; ++v) {
            const double f = v == 0 ? frequency : frequency * std::pow(2.0, tone.detune / 1200.0);
            const double step = f / rate;
            // Frequency modulation applies to the sine only; other waves ignore fmRatio. The index
            // fades with time, so the tone starts bright and grows purer.
            if (tone.fmRatio > 0.0 && tone.wave == Wave::Sine) {
                const double index = tone.fmIndex * std::exp(-tone.fmIndexDecay * t);
                value += std::sin(kTwoPi * phase[v] + index * std::sin(kTwoPi * modulatorPhase));
                // The voices share one modulator, which must advance once per sample; advancing it
                // for both would double its rate.
                if (v == 0) {
                    modulatorPhase = std::fmod(modulatorPhase + step * tone.fmRatio, 1.0);
                }
            } else {
                value += Oscillator(tone.wave, phase[v], step);
            }
            phase[v] = std::fmod(phase[v] + step, 1.0);
        }
        // Averaging keeps a detuned tone from being twice as loud as a single voice.
        value /= voices;
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            const auto [ratio, gain] = tone.partials[p];
            // The decay is multiplied by the ratio, so higher partials die away sooner: with a
            // decay of 3, ratio 2 fades as exp(-6t). Partials follow the glide and vibrato but not
            // the detune.
            value += gain * std::sin(kTwoPi * partialPhase[p]) * std::exp(-tone.partialDecay * ratio * t);
            partialPhase[p] = std::fmod(partialPhase[p] + frequency * ratio / rate, 1.0);
        }
        if (tone.lowpass > 0.0) {
            low1 += lowCoefficient * (value - low1);
            // The second pole in series doubles the slope above the cutoff.
            low2 += lowCoefficient * (low1 - low2);
            value = low2;
        }
        // The envelope comes after the filter, so no filter tail outlasts the tone's length.
        buffer.Add(first + i, float(value * level * tone.gain), float(tone.pan));
    }
}

void AddNoise(SoundBuffer& buffer, const Noise& noise) {
    const int rate = buffer.SampleRate();
    const auto first = static_cast<std::int64_t>(std::llround(noise.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(noise.length * rate));
    NoiseSource source(noise.seed);
    const double lowCoefficient = noise.lowpass > 0.0 ? OnePoleCoefficient(noise.lowpass, rate) : 1.0;
    const double highCoefficient = noise.highpass > 0.0 ? OnePoleCoefficient(noise.highpass, rate) : 0.0;
    double low1 = 0.0, low2 = 0.0, highState = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double value = source.Next();
        if (noise.lowpass > 0.0) {
            low1 += lowCoefficient * (value - low1);
            low2 += lowCoefficient * (low1 - low2);
            value = low2;
        }
        if (noise.highpass > 0.0) {
            highState += highCoefficient * (value - highState);
            // What the lowpass state has followed is subtracted, leaving the highs.
            value -= highState;
        }
        const double level = Envelope(t, noise.length, noise.attack, noise.release, noise.decay);
        buffer.Add(first + i, float(value * level * noise.gain), float(noise.pan));
    }
}

void AddReverb(SoundBuffer& buffer, float wet, float roomSize) {
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float damped = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    const double scale = buffer.SampleRate() / 44100.0;
    const int channels = buffer.Channels();
    // Slightly different rooms for left and right give width.
    const std::array<int, 4> combLengths{1557, 1617, 1491, 1422};
    const std::array<int, 2> allPassLengths{556, 441};
    std::vector<std::array<Comb, 4>> combs(static_cast<std::size_t>(channels));
    std::vector<std::array<AllPass, 2>> allPasses(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        for (std::size_t k = 0; k < 4; ++k) {
            // Delay lengths are given for 44100 Hz and scaled to the buffer's rate: 1557 becomes
            // 778 at 22050. A line must hold at least one sample, since it is indexed and its size
            // is a divisor.
            combs[std::size_t(c)][k].line.assign(std::size_t((combLengths[k] + 23 * c) * scale), 0.0f);
        }
        for (std::size_t k = 0; k < 2; ++k) {
            allPasses[std::size_t(c)][k].line.assign(std::size_t((allPassLengths[k] + 17 * c) * scale), 0.0f);
        }
    }
    // Feedback stays between 0.70 and 0.98; below 1 the echoes die out.
    const float feedback = 0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    const float damping = 0.35f;
    const std::int64_t frames = buffer.Frames();
    // A loop is run twice: the first pass only fills the delay lines, so that in the second the
    // tail of the end already rings over the start. A one-shot runs once, and its tail is cut at
    // the last frame.
    const int passes = buffer.Looping() ? 2 : 1;
    std::vector<float> dry(static_cast<std::size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            dry[std::size_t(i * channels + c)] = buffer.Get(i, c);
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        const bool write = pass == passes - 1;
        for (std::int64_t i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Reduced to a quarter because four combs are summed.
                const float input = dry[std::size_t(i * channels + c)] * 0.25f;
                float sum = 0.0f;
                for (Comb& comb : combs[std::size_t(c)]) {
                    const float out = comb.line[comb.at];
                    comb.damped = out * (1.0f - damping) + comb.damped * damping;
                    // The slot is read before it is overwritten, so its sample returns one line
                    // length later. Damping removes highs on each round trip, making the tail
                    // darker as it fades.
                    comb.line[comb.at] = input + comb.damped * feedback;
                    comb.at = (comb.at + 1) % comb.line.size();
                    sum += out;
                }
                for (AllPass& allPass : allPasses[std::size_t(c)]) {
                    const float delayed = allPass.line[allPass.at];
                    // The all-pass stages run in series and thicken the echoes without favouring
                    // some frequencies over others.
                    const float out = delayed - 0.5f * sum;
                    allPass.line[allPass.at] = sum + 0.5f * delayed;
                    allPass.at = (allPass.at + 1) % allPass.line.size();
                    sum = out;
                }
                if (write) {
                    buffer.Set(i, c, dry[std::size_t(i * channels + c)] + wet * sum);
                }
            }
        }
    }
}

} // namespace tools
