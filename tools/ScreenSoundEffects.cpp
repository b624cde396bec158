/*
 * Composes the sounds heard outside the answers and the clock, again as a map of named lambdas
 * merged into the caller's table. A lambda layers tones, noises and ready-made voices by adding
 * them to one buffer, so overlapping parts sum, and calls Finish once all of them are in. Noise
 * seeds are written out as constants or derived from a loop index, which makes a rebuilt effect
 * repeat itself. Many start times and lengths depend on each other or on b.Seconds(), so changing
 * one usually means changing its neighbour.
 */
#include "EffectVoices.h"
#include "SoundEffectTable.h"
#include "Synth.h"

#include <cmath>
#include <cstdint>

namespace tools {

// The screens between levels, refusals, rewards, buttons, the score counters and the message window.
void AddScreenSoundEffects(SoundEffectTable& table) {
    const SoundEffectTable effects = {
        // Screens between levels.
        {"next_level",
         [](SoundBuffer& b) {
             const double run[] = {67, 72, 76, 79};
             for (int i = 0; i < 4; ++i) {
                 // Notes are 0.09 s apart but last 0.3 s, so they overlap; the last starts at 0.27
                 // and still rings when the chord enters at 0.38.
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
             // The second beat is lower and weaker, and starts 0.06 s after the first has ended at
             // 0.22.
             Thump(b, 0.28, 62.0, 42.0, 0.20, 0.65);
             Finish(b, 0.6f);
         }},
        {"game_over",
         [](SoundBuffer& b) {
             // A sad trombone walking down, the last note wavering.
             const double notes[] = {67, 66, 65};
             for (int i = 0; i < 3; ++i) {
                 // Each note fills 0.33 of its 0.35 s slot, leaving a short gap between notes.
                 Brass(b, 0.35 * i, 0.33, notes[i], 0.3, 1300.0);
             }
             Tone last;
             // Three slots of 0.35 s end here, so this start must move if the spacing or number of
             // notes above changes.
             last.start = 1.05;
             last.length = b.Seconds() - 1.05;
             last.frequency = NoteHz(64);
             last.wave = Wave::Saw;
             // Detune is in cents: the second voice runs about 0.46 % higher, a slow beat of some
             // 1.5 Hz at this pitch.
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
             // All times are fractions of the buffer, so the breath scales with its length. With 4
             // s, breathing in runs from 0 to 1.92 and breathing out from 2.2 to 3.72, leaving a
             // rest before the end.
             const double cycle = b.Seconds();
             // Breathing in: a rattling, nasal rumble that swells.
             Tone rattle;
             rattle.length = cycle * 0.48;
             rattle.frequency = 38.0;
             rattle.wave = Wave::Square;
             // Swell and fade add up to 0.42 of the cycle, less than the 0.48 length, so full
             // level is held briefly between them.
             rattle.attack = cycle * 0.3;
             rattle.release = cycle * 0.12;
             rattle.gain = 0.35;
             rattle.lowpass = 350.0;
             AddTone(b, rattle);
             Noise in;
             // The breath noise uses the same length, attack and release as the rattle so the two
             // swell as one sound; change them together.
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
             // The whistle runs from 0.58 to 0.88 of the cycle, inside the outgoing breath that
             // spans 0.55 to 0.93.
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
             // Advances a linear congruential generator, relying on unsigned arithmetic wrapping
             // at 32 bits. The low 8 bits, the least random ones, are dropped, and the other 24
             // are divided by 2^24 to give a value from 0 up to but not including 1.
             const auto next = [&state] {
                 state = state * 1664525u + 1013904223u;
                 return double(state >> 8) / double(1u << 24);
             };
             for (int i = 0; i < 46; ++i) {
                 Noise pop;
                 // The draws are taken in a fixed order: start, length, gain, highpass. Adding,
                 // removing or reordering one changes all later crackles. Starts fall between 0.05
                 // and Seconds() - 0.25, and a pop lasts at most 0.026 s, so none is cut by the
                 // end.
                 pop.start = next() * (b.Seconds() - 0.3) + 0.05;
                 pop.length = 0.006 + 0.02 * next();
                 pop.attack = 0.0005;
                 // Scaled with the length so that even the shortest pop, 6 ms, keeps room for its
                 // attack before a 3 ms release.
                 pop.release = pop.length / 2;
                 pop.gain = 0.15 + 0.35 * next();
                 pop.highpass = 1200.0 + 2000.0 * next();
                 pop.pan = 0.0;
                 // A seed of its own for each pop; with a shared one all pops would be cut from
                 // the same noise sequence.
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
             // The blast falls to about 5 % of its level within half a second, while the crack
             // below is nearly gone after its 0.06 s.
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
                     // The first three chords stop at 95 % of their step to separate them; the
                     // last takes all the time left. In a 4 s buffer they start at 0, 1, 2 and 3
                     // s.
                     Brass(b, c * step, c == 3 ? b.Seconds() - c * step : step * 0.95, note, 0.14, 2200.0);
                 }
                 // Doubles the lowest note of the voicing an octave down, not the chord's root, so
                 // the bass moves 48, 48, 50, 52.
                 Brass(b, c * step, step * 0.9, chords[c][0] - 12, 0.12, 900.0);
                 for (int k = 0; k < 3; ++k) {
                     // Three bells divide the step evenly, an octave above the chord. The last
                     // chord's go up two octaves, to 88, 91 and 96.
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
             t.frequency = NoteHz(62);
             AddTone(b, t);
             // Reuses the rendered Tone: wave, lowpass and gain stay, and only timing, pitch and
             // release change. The second note is five semitones lower, after a 0.06 s pause.
             t.start = 0.18;
             t.length = b.Seconds() - 0.18;
             t.frequency = NoteHz(57);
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
             t.frequency = NoteHz(65);
             AddTone(b, t);
             t.start = 0.18;
             t.length = b.Seconds() - 0.18;
             t.frequency = NoteHz(60);
             // Set after the first AddTone, so only the second note wavers.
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
             // The bound must match the number of steps. The last bell starts at 0.45 s and
             // reaches 96, two octaves above the first.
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
             t.frequency = NoteHz(83);
             AddTone(b, t);
             // Starts exactly where the first note ends; that note's 0.01 s release brings it to
             // zero, so the join does not click.
             t.start = 0.07;
             t.length = b.Seconds() - 0.07;
             t.frequency = NoteHz(88);
             // The decay applies to this note alone, because the first one is already in the
             // buffer.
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
             // With both filters set, the noise is limited to a band from roughly 500 to 3000 Hz.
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
    table.insert(effects.begin(), effects.end());
}

} // namespace tools
