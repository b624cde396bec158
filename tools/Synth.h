#pragma once
// The generator's synthesizer: simple voices (oscillators with envelopes, filtered noise, FM bells)
// written into a SoundBuffer, and a small room reverb.

#include "SoundBuffer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tools {

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    double start = 0.0;  // seconds
    double length = 0.2; // seconds, release included
    double frequency = 440.0;
    double glideTo = 0.0; // > 0: slides there (exponentially) over the length
    Wave wave = Wave::Sine;
    double attack = 0.005; // seconds
    double release = 0.04; // seconds, at the end of the length
    double decay = 0.0;    // exponential fall per second after the attack; 0 holds
    double gain = 0.3;
    double pan = 0.0;
    double vibratoDepth = 0.0; // semitones
    double vibratoRate = 5.0;  // Hz
    double lowpass = 0.0;      // Hz; 0 leaves the wave bright
    double detune = 0.0;       // cents; > 0 adds a second, detuned voice for width
    double fmRatio = 0.0;      // > 0: the sine is phase-modulated at frequency × ratio
    double fmIndex = 0.0;
    double fmIndexDecay = 0.0;                       // per second
    std::vector<std::pair<double, double>> partials; // extra sines: (frequency ratio, gain)
    double partialDecay = 0.0;                       // extra fall per second for each partial × ratio
};

struct Noise {
    double start = 0.0;
    double length = 0.2;
    double attack = 0.002;
    double release = 0.02;
    double decay = 0.0;
    double gain = 0.2;
    double pan = 0.0;
    double lowpass = 0.0;  // Hz, 0: none
    double highpass = 0.0; // Hz, 0: none
    std::uint32_t seed = 1;
};

void AddTone(SoundBuffer& buffer, const Tone& tone);
void AddNoise(SoundBuffer& buffer, const Noise& noise);
// A small room: parallel damped echoes then diffusion. A looping buffer is passed through twice so
// that the reverb's tail from the end is already sounding at the start.
void AddReverb(SoundBuffer& buffer, float wet, float roomSize);
// Equal temperament, A4 (MIDI note 69) at 440 Hz.
[[nodiscard]] double NoteFrequency(double midiNote);

} // namespace tools
