/*
 * Composes the in-play sounds as a map from names to lambdas and merges it into the caller's
 * table. Building the table makes no sound: each lambda runs later, when its name is looked up and
 * a buffer is passed in. It then adds its voices to that buffer and ends with Finish, so further
 * voices belong before that call. Lengths are often taken from b.Seconds(), so an effect stretches
 * to the buffer it gets instead of fixing its own duration.
 */
#include "EffectVoices.h"
#include "SoundEffectTable.h"
#include "Synth.h"

#include <cmath>
#include <cstdint>

namespace tools {

// What the player hears while playing a board: right and wrong answers, a life lost, the clock.
void AddPlaySoundEffects(SoundEffectTable& table) {
    const SoundEffectTable effects = {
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
                 // Each note starts 0.06 s after the one before and is shortened by the same
                 // amount, so all four end together: the last starts at 0.18 and lasts Seconds() -
                 // 0.18.
                 Pluck(b, 0.06 * i, b.Seconds() - 0.06 * i, notes[i], 0.45, 4000.0);
             }
             Finish(b, 0.55f, 0.15f);
         }},
        {"correct_3",
         [](SoundBuffer& b) {
             Tone sweep;
             sweep.length = 0.14;
             sweep.frequency = 1200.0;
             // The glide is exponential, so this octave passes through about 1697 Hz, not 1800,
             // halfway at 0.07 s. The sweep ends at 0.14 and overlaps the bell that enters at
             // 0.10.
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
             t.frequency = NoteHz(52);
             AddTone(b, t);
             // AddTone has already rendered the first note, so the same Tone can be reused. Wave,
             // lowpass and gain carry over; what is set from here on changes only the second note,
             // which follows a 0.02 s gap after 0.17.
             t.start = 0.19;
             t.length = b.Seconds() - 0.19;
             t.frequency = NoteHz(48);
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
             // A fixed seed makes the noise burst identical on each run.
             n.seed = 3;
             AddNoise(b, n);
             Finish(b, 0.5f);
         }},
        {"wrong_3",
         [](SoundBuffer& b) {
             Tone t;
             t.wave = Wave::Triangle;
             t.length = b.Seconds();
             t.frequency = NoteHz(57);
             // Seven semitones down over the whole buffer, ending at about two thirds of the
             // starting frequency.
             t.glideTo = NoteHz(50);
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
             // Two saws a semitone apart beat roughly ten times a second, which makes the honk
             // rough. Both glide down by two semitones, so the interval between them stays the
             // same.
             for (const double note : {53.0, 54.0}) {
                 Tone t;
                 t.wave = Wave::Saw;
                 t.length = b.Seconds();
                 t.frequency = NoteHz(note);
                 t.glideTo = NoteHz(note - 2);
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
             // Shortened by the start offset so that the fall from 76 to 57 is complete just as
             // the buffer ends; a longer tone would be cut off before its release.
             t.length = b.Seconds() - 0.05;
             t.wave = Wave::Triangle;
             t.frequency = NoteHz(76);
             t.glideTo = NoteHz(57);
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
             // Stretching the step keeps the beats even across the loop point: 1.7 s rounds to 3
             // beats of about 0.567 s. Only an even count also keeps tick and tock alternating
             // when the loop restarts.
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
                 // Rises a whole tone each second: 81, 83, 85.
                 t.frequency = NoteHz(81 + 2 * second);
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
    };
    // Map insertion keeps an entry that already exists, so a name already in the caller's table is
    // not replaced.
    table.insert(effects.begin(), effects.end());
}

} // namespace tools
