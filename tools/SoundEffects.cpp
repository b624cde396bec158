#include "SoundEffects.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "Synth.h"

namespace tools {

namespace {

using Effect = std::function<void(SoundBuffer&)>;

double N(double midi) {
    return NoteFrequency(midi);
}

// A struck, glassy note: a sine bell with a touch of FM that fades.
void Bell(SoundBuffer& b, double start, double midi, double gain, double decay = 6.0, double length = 0.0) {
    Tone t;
    t.start = start;
    t.length = length > 0.0 ? length : b.Seconds() - start;
    t.frequency = N(midi);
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

// A soft plucked note, warm rather than bright.
void Pluck(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass = 2500.0) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = N(midi);
    t.wave = Wave::Triangle;
    t.attack = 0.003;
    t.release = std::min(0.04, length / 3);
    t.decay = 7.0;
    t.gain = gain;
    t.lowpass = lowpass;
    t.partials = {{2.0, 0.2}};
    t.partialDecay = 4.0;
    AddTone(b, t);
}

// A brassy held note: two detuned saws through a low-pass.
void Brass(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass = 1800.0) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = N(midi);
    t.wave = Wave::Saw;
    t.attack = 0.03;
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

// A wooden clock tick: a short high knock.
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

void Finish(SoundBuffer& b, float peak, float reverb = 0.0f) {
    if (reverb > 0.0f) {
        AddReverb(b, reverb, 0.4f);
    }
    if (!b.Looping()) {
        b.FadeEdges(0.003);
    }
    b.NormalizePeak(peak);
}

const std::map<std::string_view, Effect>& Effects() {
    static const std::map<std::string_view, Effect> effects = {
        // Right answers: bright, rising, short.
        {"correct_1",
         [](SoundBuffer& b) {
             Bell(b, 0.00, 84, 0.5);
             Bell(b, 0.09, 91, 0.5);
             Finish(b, 0.55f, 0.15f);
         }},
        {"correct_2",
         [](SoundBuffer& b) {
             const double notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) {
                 Pluck(b, 0.06 * i, b.Seconds() - 0.06 * i, notes[i], 0.45, 4000.0);
             }
             Finish(b, 0.55f, 0.15f);
         }},
        {"correct_3",
         [](SoundBuffer& b) {
             Tone sweep;
             sweep.length = 0.14;
             sweep.frequency = 1200.0;
             sweep.glideTo = 2400.0;
             sweep.release = 0.05;
             sweep.gain = 0.2;
             AddTone(b, sweep);
             Bell(b, 0.10, 88, 0.45);
             Bell(b, 0.17, 95, 0.35);
             Finish(b, 0.55f, 0.15f);
         }},
        {"correct_fanfare",
         [](SoundBuffer& b) {
             Brass(b, 0.00, 0.12, 72, 0.3, 2500.0);
             Brass(b, 0.10, 0.12, 76, 0.3, 2500.0);
             Brass(b, 0.20, 0.12, 79, 0.3, 2500.0);
             for (const double note : {72.0, 76.0, 79.0, 84.0}) {
                 Brass(b, 0.30, b.Seconds() - 0.30, note, 0.22, 2800.0);
             }
             Bell(b, 0.30, 96, 0.2);
             Finish(b, 0.55f, 0.2f);
         }},
        // Wrong answers: falling, dull, never harsh.
        {"wrong_1",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Square;
             t.lowpass = 1100.0;
             t.gain = 0.35;
             t.length = 0.17;
             t.frequency = N(52);
             AddTone(b, t);
             t.start = 0.19;
             t.length = b.Seconds() - 0.19;
             t.frequency = N(48);
             t.vibratoDepth = 0.3;
             t.vibratoRate = 6.0;
             t.release = 0.1;
             AddTone(b, t);
             Finish(b, 0.5f);
         }},
        {"wrong_2",
         [](SoundBuffer& b) {
             Thump(b, 0.0, 240.0, 110.0, b.Seconds(), 0.6);
             Noise n;
             n.length = 0.05;
             n.lowpass = 900.0;
             n.gain = 0.3;
             n.decay = 40.0;
             n.seed = 3;
             AddNoise(b, n);
             Finish(b, 0.5f);
         }},
        {"wrong_3",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Triangle;
             t.length = b.Seconds();
             t.frequency = N(57);
             t.glideTo = N(50);
             t.vibratoDepth = 0.7;
             t.vibratoRate = 7.0;
             t.attack = 0.02;
             t.release = 0.12;
             t.gain = 0.5;
             t.lowpass = 1600.0;
             AddTone(b, t);
             Finish(b, 0.5f);
         }},
        {"wrong_honk",
         [](SoundBuffer& b) {
             for (const double note : {53.0, 54.0}) {
                 Tone t;
                 t.wave = Wave::Saw;
                 t.length = b.Seconds();
                 t.frequency = N(note);
                 t.glideTo = N(note - 2);
                 t.attack = 0.01;
                 t.release = 0.15;
                 t.gain = 0.3;
                 t.lowpass = 900.0;
                 AddTone(b, t);
             }
             Finish(b, 0.45f);
         }},
        {"one_life_gone",
         [](SoundBuffer& b) {
             Thump(b, 0.0, 110.0, 60.0, 0.25, 0.7);
             Tone t;
             t.start = 0.05;
             t.length = b.Seconds() - 0.05;
             t.wave = Wave::Triangle;
             t.frequency = N(76);
             t.glideTo = N(57);
             t.vibratoDepth = 0.25;
             t.vibratoRate = 6.0;
             t.attack = 0.02;
             t.release = 0.25;
             t.gain = 0.4;
             t.lowpass = 2200.0;
             AddTone(b, t);
             Finish(b, 0.55f, 0.2f);
         }},
        // The level clock.
        {"time_single_tick",
         [](SoundBuffer& b) {
             Tick(b, 0.0, 1800.0, 0.6);
             Finish(b, 0.45f);
         }},
        {"time_tick",
         [](SoundBuffer& b) {
             // Tick and tock twice a second; the count fits the loop exactly.
             const auto beats = static_cast<int>(std::lround(b.Seconds() / 0.5));
             const double step = b.Seconds() / beats;
             for (int i = 0; i < beats; ++i) {
                 Tick(b, i * step, i % 2 == 0 ? 1900.0 : 1350.0, 0.6);
             }
             Finish(b, 0.4f);
         }},
        {"count_down",
         [](SoundBuffer& b) {
             // The last three seconds: a beep on each second, a quieter one between.
             for (int second = 0; second < 3; ++second) {
                 Tone t;
                 t.start = second;
                 t.length = 0.16;
                 t.frequency = N(81 + 2 * second);
                 t.wave = Wave::Square;
                 t.lowpass = 3000.0;
                 t.gain = 0.35;
                 t.release = 0.05;
                 AddTone(b, t);
                 Tick(b, second + 0.5, 1500.0, 0.35);
             }
             Finish(b, 0.5f);
         }},
        {"time_is_up",
         [](SoundBuffer& b) {
             Bell(b, 0.0, 79, 0.55, 3.0);
             Bell(b, 0.35, 72, 0.6, 2.5);
             Finish(b, 0.55f, 0.2f);
         }},
        // Screens between levels.
        {"next_level",
         [](SoundBuffer& b) {
             const double run[] = {67, 72, 76, 79};
             for (int i = 0; i < 4; ++i) {
                 Pluck(b, 0.09 * i, 0.3, run[i], 0.4, 4000.0);
             }
             for (const double note : {72.0, 76.0, 79.0, 84.0}) {
                 Brass(b, 0.38, b.Seconds() - 0.38, note, 0.16, 2400.0);
             }
             Bell(b, 0.38, 91, 0.25, 3.0);
             Finish(b, 0.55f, 0.25f);
         }},
        {"heartbeat",
         [](SoundBuffer& b) {
             Thump(b, 0.00, 70.0, 45.0, 0.22, 0.9);
             Thump(b, 0.28, 62.0, 42.0, 0.20, 0.65);
             Finish(b, 0.6f);
         }},
        {"game_over",
         [](SoundBuffer& b) {
             // A sad trombone walking down, the last note wavering.
             const double notes[] = {67, 66, 65};
             for (int i = 0; i < 3; ++i) {
                 Brass(b, 0.35 * i, 0.33, notes[i], 0.3, 1300.0);
             }
             Tone last;
             last.start = 1.05;
             last.length = b.Seconds() - 1.05;
             last.frequency = N(64);
             last.wave = Wave::Saw;
             last.detune = 8.0;
             last.attack = 0.04;
             last.release = 0.4;
             last.decay = 0.6;
             last.vibratoDepth = 0.35;
             last.vibratoRate = 5.0;
             last.gain = 0.3;
             last.lowpass = 1300.0;
             AddTone(b, last);
             Finish(b, 0.5f, 0.2f);
         }},
        {"snoring",
         [](SoundBuffer& b) {
             const double cycle = b.Seconds();
             // Breathing in: a rattling, nasal rumble that swells.
             Tone rattle;
             rattle.length = cycle * 0.48;
             rattle.frequency = 38.0;
             rattle.wave = Wave::Square;
             rattle.attack = cycle * 0.3;
             rattle.release = cycle * 0.12;
             rattle.gain = 0.35;
             rattle.lowpass = 350.0;
             AddTone(b, rattle);
             Noise in;
             in.length = cycle * 0.48;
             in.attack = cycle * 0.3;
             in.release = cycle * 0.12;
             in.gain = 0.25;
             in.lowpass = 700.0;
             in.seed = 5;
             AddNoise(b, in);
             // Breathing out: a soft, airy whistle.
             Noise out;
             out.start = cycle * 0.55;
             out.length = cycle * 0.38;
             out.attack = cycle * 0.08;
             out.release = cycle * 0.25;
             out.gain = 0.22;
             out.lowpass = 2200.0;
             out.highpass = 300.0;
             out.seed = 9;
             AddNoise(b, out);
             Tone whistle;
             whistle.start = cycle * 0.58;
             whistle.length = cycle * 0.3;
             whistle.frequency = 900.0;
             whistle.glideTo = 700.0;
             whistle.attack = cycle * 0.08;
             whistle.release = cycle * 0.15;
             whistle.gain = 0.03;
             AddTone(b, whistle);
             Finish(b, 0.45f);
         }},
        {"fire",
         [](SoundBuffer& b) {
             Noise roar;
             roar.length = b.Seconds();
             roar.attack = 0.15;
             roar.release = 0.4;
             roar.gain = 0.5;
             roar.lowpass = 450.0;
             roar.seed = 21;
             AddNoise(b, roar);
             // Crackles at fixed pseudo-random moments, so every run sounds the same.
             std::uint32_t state = 12345;
             const auto next = [&state] {
                 state = state * 1664525u + 1013904223u;
                 return double(state >> 8) / double(1u << 24);
             };
             for (int i = 0; i < 46; ++i) {
                 Noise pop;
                 pop.start = next() * (b.Seconds() - 0.3) + 0.05;
                 pop.length = 0.006 + 0.02 * next();
                 pop.attack = 0.0005;
                 pop.release = pop.length / 2;
                 pop.gain = 0.15 + 0.35 * next();
                 pop.highpass = 1200.0 + 2000.0 * next();
                 pop.pan = 0.0;
                 pop.seed = std::uint32_t(100 + i);
                 AddNoise(b, pop);
             }
             Finish(b, 0.45f);
         }},
        {"collision",
         [](SoundBuffer& b) {
             Thump(b, 0.0, 95.0, 38.0, b.Seconds(), 0.8);
             Noise blast;
             blast.length = b.Seconds();
             blast.decay = 6.0;
             blast.release = 0.2;
             blast.gain = 0.5;
             blast.lowpass = 1500.0;
             blast.seed = 31;
             AddNoise(b, blast);
             Noise crack;
             crack.length = 0.06;
             crack.decay = 40.0;
             crack.gain = 0.3;
             crack.highpass = 2000.0;
             crack.seed = 33;
             AddNoise(b, crack);
             Finish(b, 0.55f, 0.2f);
         }},
        {"all_levels_completed",
         [](SoundBuffer& b) {
             // C, F, G, then C an octave up: a short fanfare with bells on top.
             const double chords[4][3] = {{60, 64, 67}, {60, 65, 69}, {62, 67, 71}, {64, 67, 72}};
             const double step = b.Seconds() / 4.0;
             for (int c = 0; c < 4; ++c) {
                 for (const double note : chords[c]) {
                     Brass(b, c * step, c == 3 ? b.Seconds() - c * step : step * 0.95, note, 0.14, 2200.0);
                 }
                 Brass(b, c * step, step * 0.9, chords[c][0] - 12, 0.12, 900.0);
                 for (int k = 0; k < 3; ++k) {
                     Bell(b, c * step + k * step / 3, chords[c][k] + 12 + (c == 3 ? 12 : 0), 0.18, 5.0);
                 }
             }
             Finish(b, 0.55f, 0.25f);
         }},
        // Shop and hint refusals: a gentle "uh-uh".
        {"not_enough_diamond",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Square;
             t.lowpass = 1400.0;
             t.gain = 0.35;
             t.length = 0.12;
             t.frequency = N(62);
             AddTone(b, t);
             t.start = 0.18;
             t.length = b.Seconds() - 0.18;
             t.frequency = N(57);
             t.release = 0.08;
             AddTone(b, t);
             Finish(b, 0.5f);
         }},
        {"not_enough_star",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Triangle;
             t.lowpass = 1800.0;
             t.gain = 0.45;
             t.length = 0.12;
             t.frequency = N(65);
             AddTone(b, t);
             t.start = 0.18;
             t.length = b.Seconds() - 0.18;
             t.frequency = N(60);
             t.vibratoDepth = 0.3;
             t.vibratoRate = 9.0;
             t.release = 0.08;
             AddTone(b, t);
             Finish(b, 0.5f);
         }},
        {"reward_earned",
         [](SoundBuffer& b) {
             // A pentatonic run up the bells, with a shimmer of air.
             const double steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
             for (int i = 0; i < 11; ++i) {
                 Bell(b, 0.045 * i, 72 + steps[i], 0.3, 6.0);
             }
             Noise air;
             air.length = b.Seconds();
             air.attack = 0.3;
             air.release = 0.4;
             air.gain = 0.05;
             air.highpass = 5000.0;
             air.seed = 41;
             AddNoise(b, air);
             Finish(b, 0.55f, 0.25f);
         }},
        // Buttons.
        {"button_click",
         [](SoundBuffer& b) {
             Click(b, 0.0, 1100.0, 700.0, b.Seconds(), 0.6);
             Finish(b, 0.4f);
         }},
        {"button_back",
         [](SoundBuffer& b) {
             Click(b, 0.0, 700.0, 380.0, b.Seconds(), 0.6);
             Finish(b, 0.4f);
         }},
        // The score manager's counters.
        {"diamond_earned",
         [](SoundBuffer& b) {
             Bell(b, 0.0, 96, 0.5, 14.0);
             Bell(b, 0.03, 103, 0.2, 18.0);
             Finish(b, 0.45f);
         }},
        {"score_earned",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Square;
             t.lowpass = 4000.0;
             t.gain = 0.3;
             t.length = 0.07;
             t.release = 0.01;
             t.frequency = N(83);
             AddTone(b, t);
             t.start = 0.07;
             t.length = b.Seconds() - 0.07;
             t.frequency = N(88);
             t.decay = 8.0;
             t.release = 0.05;
             AddTone(b, t);
             Finish(b, 0.4f);
         }},
        {"diamond_spent",
         [](SoundBuffer& b) {
             const double notes[] = {88, 84, 81};
             for (int i = 0; i < 3; ++i) {
                 Bell(b, 0.08 * i, notes[i], 0.4, 12.0);
             }
             Finish(b, 0.45f);
         }},
        {"star_earned",
         [](SoundBuffer& b) {
             const double notes[] = {84, 88, 91, 96};
             for (int i = 0; i < 4; ++i) {
                 Bell(b, 0.07 * i, notes[i], 0.35, 5.0);
             }
             Noise air;
             air.length = b.Seconds();
             air.attack = 0.2;
             air.release = 0.3;
             air.gain = 0.04;
             air.highpass = 6000.0;
             air.seed = 43;
             AddNoise(b, air);
             Finish(b, 0.5f, 0.25f);
         }},
        {"star_spent",
         [](SoundBuffer& b) {
             Tone t;
             t.length = b.Seconds();
             t.frequency = 1500.0;
             t.glideTo = 400.0;
             t.decay = 5.0;
             t.release = 0.1;
             t.gain = 0.4;
             AddTone(b, t);
             Noise whoosh;
             whoosh.length = b.Seconds();
             whoosh.attack = 0.05;
             whoosh.release = 0.2;
             whoosh.gain = 0.15;
             whoosh.lowpass = 3000.0;
             whoosh.highpass = 500.0;
             whoosh.seed = 47;
             AddNoise(b, whoosh);
             Finish(b, 0.45f);
         }},
        // The message window's alert.
        {"message_alert",
         [](SoundBuffer& b) {
             Bell(b, 0.00, 88, 0.5, 7.0);
             Bell(b, 0.18, 84, 0.5, 6.0);
             Finish(b, 0.5f, 0.15f);
         }},
    };
    return effects;
}

} // namespace

bool HasSoundEffect(std::string_view name) {
    return Effects().count(name) != 0;
}

std::vector<std::string_view> SoundEffectNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, effect] : Effects()) {
        names.push_back(name);
    }
    return names;
}

void SynthesizeSoundEffect(std::string_view name, SoundBuffer& buffer) {
    const auto it = Effects().find(name);
    if (it == Effects().end()) {
        throw std::invalid_argument("no sound effect '" + std::string(name) + "'");
    }
    it->second(buffer);
}

} // namespace tools
