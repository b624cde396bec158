#pragma once
// The few voices the sound effects are played on: bells, plucks, brass, clicks, knocks, thumps.

#include "SoundBuffer.h"

namespace tools {

// A struck, glassy note: a sine bell with a touch of FM that fades. length 0 rings to the end.
void Bell(SoundBuffer& b, double start, double midi, double gain, double decay = 6.0, double length = 0.0);
// A soft plucked note, warm rather than bright.
void Pluck(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass = 2500.0);
// A brassy held note: two detuned saws through a low-pass.
void Brass(SoundBuffer& b, double start, double length, double midi, double gain, double lowpass = 1800.0);
// A button's soft pop, sliding from one pitch to another.
void Click(SoundBuffer& b, double start, double frequency, double endFrequency, double length, double gain);
// A wooden clock tick: a short high knock.
void Tick(SoundBuffer& b, double start, double frequency, double gain);
// A low, round thump that falls in pitch.
void Thump(SoundBuffer& b, double start, double from, double to, double length, double gain);
// Reverb (if any), clickless edges for a one-shot sound, and the loudness the effect should have.
void Finish(SoundBuffer& b, float peak, float reverb = 0.0f);
// The frequency of a MIDI note.
[[nodiscard]] double NoteHz(double midi);

} // namespace tools
