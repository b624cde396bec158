/*
 * Turns a few musical parameters into layered synth sounds. Each voice fills in a Tone, and the
 * two knocking voices a short Noise as well, then passes them to the synth to be added to the
 * caller's buffer, so calls can be stacked to build one effect. Finish works on the whole buffer
 * and belongs after the last voice, since anything added later would escape its fade and peak
 * level.
 */
#include "EffectVoices.h"

#include "Synth.h"

#include <algorithm>

namespace tools {

double NoteHz(double midi) { return NoteFrequency(midi); }

void Bell(SoundBuffer& b, double start, double midi, double gain, double decay, double length) {
    Tone t;
    t.start = start;
    // The start must lie before the buffer's end when no length is given: starting at 0.5 s in a 2
    // s buffer rings for 1.5 s.
    t.length = length > 0.0 ? length : b.Seconds() - start;
    t.frequency = NoteHz(midi);
    t.attack = 0.002;
    t.release = std::min(0.05, t.length / 4);
    t.decay = decay;
    t.gain = gain;
    t.fmRatio = 3.5;
    t.fmIndex = 1.2;
    t.fmIndexDecay = 9.0;
    t.partials = {{2.0, 0.25}, {3.01, 0.08}};
    t.partialDecay = 3.0;
    AddTone(b, t);
}

void Pluck(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = NoteHz(midi);
    t.wave = Wave::Triangle;
    t.attack = 0.003;
    // The cap scales with short notes so the release never takes over the note: 0.09 s gives 0.03
    // s, while 0.12 s or more gives 0.04 s.
    t.release = std::min(0.04, length / 3);
    t.decay = 7.0;
    t.gain = gain;
    t.lowpass = lowpass;
    t.partials = {{2.0, 0.2}};
    t.partialDecay = 4.0;
    AddTone(b, t);
}

void Brass(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = NoteHz(midi);
    t.wave = Wave::Saw;
    t.attack = 0.03;
    // A 0.3 s note spends its second half releasing; from 0.5 s up the release stays at 0.25 s.
    t.release = std::min(0.25, length / 2);
    t.decay = 0.8;
    t.gain = gain;
    t.lowpass = lowpass;
    t.detune = 8.0;
    AddTone(b, t);
}

void Click(SoundBuffer& b, double start, double frequency, double endFrequency, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = frequency;
    t.glideTo = endFrequency;
    t.attack = 0.001;
    t.release = 0.01;
    t.decay = 45.0;
    t.gain = gain;
    AddTone(b, t);
    // A 12 ms noise burst at a quarter of the tone's gain sharpens the onset.
    Noise n;
    n.start = start;
    n.length = 0.012;
    n.attack = 0.0005;
    n.release = 0.006;
    n.gain = gain * 0.25;
    n.highpass = 2500.0;
    n.seed = 7;
    AddNoise(b, n);
}

void Tick(SoundBuffer& b, double start, double frequency, double gain) {
    Tone t;
    t.start = start;
    t.length = 0.05;
    t.frequency = frequency;
    t.attack = 0.0005;
    t.release = 0.01;
    t.decay = 70.0;
    t.gain = gain;
    t.partials = {{2.4, 0.3}};
    t.partialDecay = 20.0;
    AddTone(b, t);
    Noise n;
    n.start = start;
    n.length = 0.008;
    n.attack = 0.0003;
    n.release = 0.004;
    n.gain = gain * 0.3;
    n.highpass = 3000.0;
    n.seed = 11;
    AddNoise(b, n);
}

void Thump(SoundBuffer& b, double start, double from, double to, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = from;
    t.glideTo = to;
    t.attack = 0.003;
    t.release = length / 3;
    t.decay = 9.0;
    t.gain = gain;
    AddTone(b, t);
}

void Finish(SoundBuffer& b, float peak, float reverb) {
    if (reverb > 0.0f) {
        AddReverb(b, reverb, 0.4f);
    }
    // A loop is left alone, because fading its ends would be heard as a dip at every repeat.
    if (!b.Looping()) {
        b.FadeEdges(0.003);
    }
    // Comes last because reverb and fading both alter the peak.
    b.NormalizePeak(peak);
}

} // namespace tools
