/*
 * Builds loopable music from a table of written pieces. A track name looks up its piece; Accompany
 * lays pads, bass, plucks and, where the groove has it, percussion under each bar, then Sing plays
 * the melody over the same bars. Both add their notes to the caller's buffer, so reverb and the
 * peak level come last, once the mix is whole. Notes are semitone numbers with C4 at 60, so adding
 * 12 raises one by an octave.
 */
#include "MusicTracks.h"

#include "Synth.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

// A piece: tempo, metre, chords one per bar, and a melody written as "E5:1 G5:0.5 r:0.5 …"
// (note and octave, or r for a rest, then its length in beats; "|" between bars is only for the eye).
struct Piece {
    double bpm;
    int beatsPerBar;
    std::vector<std::string> chords;
    std::string melody;
    // Picks the bar pattern in Accompany. Calm is laid out for four beats and Waltz for three;
    // Drive and Bounce follow beatsPerBar.
    enum class Groove { Calm, Waltz, Drive, Bounce } groove;
};

// Counts semitones up from C, with the octave read after an optional accidental: C#5 is 12 * 6 + 1
// = 73, Bb5 is 72 + 11 - 1 = 82. An unknown letter or a missing octave throws.
int NoteNumber(const std::string& name) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    std::size_t at = 0;
    int semitone = steps.at(name.at(at++));
    if (name.at(at) == '#') {
        ++semitone;
        ++at;
    } else if (name.at(at) == 'b') {
        --semitone;
        ++at;
    }
    const int octave = std::stoi(name.substr(at));
    return 12 * (octave + 1) + semitone;
}

// The chord's root in the octave below middle C, and its triad.
std::vector<int> ChordNotes(const std::string& chord) {
    // An accidental belongs to the root, so Bb is taken whole, while the m of Am is left for the
    // minor test.
    std::string root = chord.substr(0, chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b') ? 2 : 1);
    const bool minor = chord.size() > root.size() && chord[root.size()] == 'm';
    // Am gives 57, 60, 64. The root must stay first, because Accompany builds its bass line from
    // it.
    const int bass = NoteNumber(root + "3");
    return {bass, bass + (minor ? 3 : 4), bass + 7};
}

double Beat(const Piece& piece) { return 60.0 / piece.bpm; }

double Length(const Piece& piece) { return Beat(piece) * piece.beatsPerBar * double(piece.chords.size()); }

void Pad(SoundBuffer& b, double start, double length, int note, double pan) {
    Tone t;
    t.start = start;
    t.length = length + 0.3; // overlaps the next chord a little; the loop wraps it round
    t.frequency = NoteFrequency(note);
    t.wave = Wave::Saw;
    t.detune = 9.0;
    t.attack = 0.35;
    t.release = 0.5;
    t.gain = 0.045;
    t.lowpass = 900.0;
    t.pan = pan;
    AddTone(b, t);
}

void Bass(SoundBuffer& b, double start, double length, int note, double gain = 0.22) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = NoteFrequency(note);
    t.wave = Wave::Triangle;
    t.attack = 0.01;
    // The release takes at most a third of a short note: an eighth in Drive at 128 bpm lasts 0.211
    // seconds, so it gets 0.070 instead of 0.08.
    t.release = std::min(0.08, length / 3);
    t.decay = 1.5;
    t.gain = gain;
    t.lowpass = 600.0;
    t.partials = {{1.0, 0.5}};
    AddTone(b, t);
}

void Pluck(SoundBuffer& b, double start, double length, int note, double gain, double pan) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = NoteFrequency(note);
    t.wave = Wave::Triangle;
    t.attack = 0.004;
    t.release = std::min(0.05, length / 3);
    t.decay = 6.0;
    t.gain = gain;
    t.lowpass = 2600.0;
    t.pan = pan;
    AddTone(b, t);
}

// bell chooses between two FM voices: a struck one with a quick attack and a ratio of 3.5, whose
// overtones do not line up with the note, and a smoother one at ratio 2 with slight vibrato.
void Lead(SoundBuffer& b, double start, double length, int note, double gain, bool bell) {
    Tone t;
    t.start = start;
    t.length = length;
    t.frequency = NoteFrequency(note);
    t.attack = bell ? 0.003 : 0.015;
    t.release = std::min(0.08, length / 3);
    t.decay = bell ? 2.5 : 1.2;
    t.gain = gain;
    t.fmRatio = bell ? 3.5 : 2.0;
    t.fmIndex = bell ? 1.3 : 0.9;
    t.fmIndexDecay = bell ? 6.0 : 3.0;
    t.vibratoDepth = bell ? 0.0 : 0.08;
    t.vibratoRate = 5.0;
    t.pan = 0.1;
    AddTone(b, t);
}

void Kick(SoundBuffer& b, double start, double gain) {
    Tone t;
    t.start = start;
    t.length = 0.22;
    t.frequency = 130.0;
    t.glideTo = 45.0;
    t.attack = 0.002;
    t.release = 0.06;
    t.decay = 14.0;
    t.gain = gain;
    AddTone(b, t);
}

void HiHat(SoundBuffer& b, double start, double gain, std::uint32_t seed) {
    Noise n;
    n.start = start;
    n.length = 0.05;
    n.attack = 0.001;
    n.release = 0.02;
    n.decay = 50.0;
    n.gain = gain;
    n.highpass = 7000.0;
    n.pan = 0.3;
    n.seed = seed;
    AddNoise(b, n);
}

void Snare(SoundBuffer& b, double start, double gain, std::uint32_t seed) {
    Noise n;
    n.start = start;
    n.length = 0.16;
    n.attack = 0.001;
    n.release = 0.05;
    n.decay = 22.0;
    n.gain = gain;
    n.lowpass = 6000.0;
    n.highpass = 900.0;
    n.pan = -0.15;
    n.seed = seed;
    AddNoise(b, n);
    // A short low tone under the noise gives the drum its body. Its gain follows the noise's, so
    // the balance between them holds at any loudness.
    Tone body;
    body.start = start;
    body.length = 0.08;
    body.frequency = 190.0;
    body.decay = 30.0;
    body.gain = gain * 0.8;
    AddTone(b, body);
}

void Accompany(SoundBuffer& b, const Piece& piece) {
    const double beat = Beat(piece);
    const double bar = beat * piece.beatsPerBar;
    // Counts on through the whole piece, so no two noise hits share a seed, yet each run gives the
    // same sequence.
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < piece.chords.size(); ++i) {
        const double start = bar * double(i);
        const std::vector<int> chord = ChordNotes(piece.chords[i]);
        // Bass and pads sit an octave below and above the chord as ChordNotes returns it: for C
        // the bass is 36 and the pads are 60, 64 and 67.
        const int root = chord[0] - 12;
        // One place in the stereo field for each chord note; a chord of more than three notes
        // would need more entries.
        const double pans[] = {-0.4, 0.0, 0.4};
        for (std::size_t k = 0; k < chord.size(); ++k) {
            Pad(b, start, bar, chord[k] + 12, pans[k]);
        }
        // There is no default, so a new Groove without a case here would get pads alone.
        switch (piece.groove) {
        // Two bass notes of two beats, root then fifth, and eight eighth notes fill exactly four
        // beats, whatever beatsPerBar says.
        case Piece::Groove::Calm:
            Bass(b, start, beat * 2, root);
            Bass(b, start + beat * 2, beat * 2, root + 7, 0.16);
            for (int e = 0; e < 8; ++e) {
                // The triad climbs, repeats an octave higher, then starts again low: for C, 60 64
                // 67 72 76 79 60 64.
                const int note = chord[std::size_t(e % 3)] + 12 + (e >= 3 && e < 6 ? 12 : 0);
                Pluck(b, start + e * beat / 2, beat * 0.9, note, 0.06, e % 2 ? 0.35 : -0.35);
            }
            HiHat(b, start + beat * 1.5, 0.03, seed++);
            HiHat(b, start + beat * 3.5, 0.03, seed++);
            break;
        // Bass on the first beat and the full chord on the second and third.
        case Piece::Groove::Waltz:
            Bass(b, start, beat, root);
            for (int k = 1; k < 3; ++k) {
                for (std::size_t n = 0; n < chord.size(); ++n) {
                    Pluck(b, start + k * beat, beat * 0.8, chord[n] + 12, 0.05, pans[n]);
                }
            }
            break;
        case Piece::Groove::Drive:
            for (int e = 0; e < piece.beatsPerBar * 2; ++e) {
                // The last eighth of the bar moves to the fifth, which leads into the next chord.
                Bass(b, start + e * beat / 2, beat * 0.45, e == piece.beatsPerBar * 2 - 1 ? root + 7 : root, 0.2);
                HiHat(b, start + e * beat / 2, e % 2 ? 0.05 : 0.03, seed++);
                const int note = chord[std::size_t(e % 3)] + 24;
                Pluck(b, start + e * beat / 2, beat * 0.45, note, 0.04, e % 2 ? 0.4 : -0.4);
            }
            for (int k = 0; k < piece.beatsPerBar; ++k) {
                // In a four-beat bar the kick falls on beats one and three and the snare on two
                // and four.
                if (k % 2 == 0) {
                    Kick(b, start + k * beat, 0.5);
                } else {
                    Snare(b, start + k * beat, 0.18, seed++);
                }
            }
            break;
        case Piece::Groove::Bounce:
            // The bass leaps between the root on the beat and its octave off the beat; the chords
            // and hi-hats below join it off the beat.
            for (int e = 0; e < piece.beatsPerBar * 2; ++e) {
                Bass(b, start + e * beat / 2, beat * 0.4, e % 2 ? root + 12 : root, 0.18);
            }
            for (int k = 0; k < piece.beatsPerBar; ++k) {
                Kick(b, start + k * beat, 0.35);
                HiHat(b, start + k * beat + beat / 2, 0.045, seed++);
                if (k % 2 == 1) {
                    Snare(b, start + k * beat, 0.14, seed++);
                }
                for (std::size_t n = 0; n < chord.size(); ++n) {
                    Pluck(b, start + k * beat + beat / 2, beat * 0.3, chord[n] + 12, 0.03, pans[n]);
                }
            }
            break;
        }
    }
}

void Sing(SoundBuffer& b, const Piece& piece, bool bell) {
    std::istringstream tokens(piece.melody);
    std::string token;
    // The position is kept in beats and turned into seconds only when a note is played, so the
    // final total can be checked against the bar count.
    double at = 0.0;
    const double beat = Beat(piece);
    while (tokens >> token) {
        if (token == "|") {
            continue;
        }
        const std::size_t colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const double beats = std::stod(token.substr(colon + 1));
        if (name != "r") {
            // Sounding for 95% of the written length leaves a small gap, so repeated notes are
            // heard apart.
            Lead(b, at * beat, beats * beat * 0.95, NoteNumber(name), 0.13, bell);
        }
        // Rests move the position on as well; without that, later notes would come too early.
        at += beats;
    }
    const double expected = piece.beatsPerBar * double(piece.chords.size());
    // The loop length comes from the chords, so the melody must fill the same beats: 48 for
    // music_menu_1. The tolerance allows for rounding in sums of fractional lengths. Only the
    // total is compared, not each bar, and the notes are already in the buffer when this throws.
    if (std::abs(at - expected) > 1e-9) {
        throw std::logic_error("a melody of " + std::to_string(at) + " beats over " + std::to_string(expected));
    }
}

const std::map<std::string_view, std::pair<Piece, bool>>& Pieces() {
    // Built once, on first use. The bool is the bell flag for Sing. The keys view string literals,
    // so the names handed out by MusicTrackNames stay valid for the whole run. A new piece needs
    // one chord per bar and a melody of chords times beatsPerBar beats.
    static const std::map<std::string_view, std::pair<Piece, bool>> pieces = {
        {"music_menu_1",
         {{96,
           4,
           {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Am", "G"},
           "E5:1 G5:1 C6:1.5 B5:0.5 | A5:2 E5:1 C5:1 | F5:1 A5:1 C6:1 A5:1 | G5:3 r:1 | "
           "E5:1 G5:1 E6:1.5 D6:0.5 | C6:2 A5:1 E5:1 | F5:1 A5:1 G5:1 F5:1 | D5:2 G5:2 | "
           "A5:1.5 G5:0.5 F5:1 A5:1 | B5:1.5 A5:0.5 G5:1 D5:1 | C6:1 B5:1 A5:1 E5:1 | D5:2 B4:1 r:1",
           Piece::Groove::Calm},
          true}},
        {"music_menu_2",
         {{120,
           3,
           {"F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C", "Bb", "C", "Am", "Dm", "Gm", "C", "F", "C"},
           "A5:2 C6:1 | D6:2 A5:1 | Bb5:1 D6:1 Bb5:1 | C6:2 G5:1 | A5:1 F5:1 A5:1 | D6:2 F5:1 | "
           "G5:1 Bb5:1 D6:1 | C6:3 | D6:2 Bb5:1 | E6:2 C6:1 | C6:1 A5:1 E5:1 | F5:2 A5:1 | "
           "Bb5:2 G5:1 | E5:1 G5:1 C6:1 | A5:3 | G5:2 E5:1",
           Piece::Groove::Waltz},
          true}},
        {"music_level_1",
         {{120,
           4,
           {"Am", "F", "C", "G", "Am", "F", "C", "G", "Am", "F", "C", "G", "Am", "F", "C", "G"},
           "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 E5:1 | F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | "
           "G4:0.5 C5:0.5 E5:1 G5:1 E5:1 | D5:1.5 B4:0.5 G4:2 | "
           "E5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1 | F5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 C5:1 | "
           "E5:1 G5:1 C6:1 G5:1 | B5:1.5 A5:0.5 G5:1 D5:1 | "
           "C6:1 B5:0.5 A5:0.5 E5:2 | A5:1 G5:0.5 F5:0.5 C5:2 | G5:1 E5:0.5 G5:0.5 C6:1 E6:1 | D6:2 B5:1 "
           "G5:1 | "
           "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 E5:1 | F5:1 A5:1 C6:1 A5:1 | G5:1 E5:1 C5:1 E5:1 | D5:2 B4:1 "
           "r:1",
           Piece::Groove::Drive},
          false}},
        {"music_level_2",
         {{100,
           4,
           {"D", "Bm", "G", "A", "D", "Bm", "G", "A", "Em", "G", "A", "A"},
           "F#5:1 A5:1 D6:1 A5:1 | B5:1.5 A5:0.5 F#5:2 | G5:1 B5:1 D6:1 B5:1 | A5:2 E5:1 C#5:1 | "
           "D5:0.5 F#5:0.5 A5:1 F#5:0.5 A5:0.5 D6:1 | D6:1 C#6:0.5 B5:0.5 F#5:2 | "
           "G5:0.5 B5:0.5 D6:1 E6:1 D6:1 | C#6:2 A5:2 | B5:1 G5:1 E5:1 G5:1 | D6:1 B5:1 G5:1 B5:1 | "
           "C#6:1 E6:1 C#6:1 A5:1 | E5:2 r:2",
           Piece::Groove::Bounce},
          true}},
        {"music_finale",
         {{128,
           4,
           {"Em", "C", "G", "D", "Em", "C", "G", "D", "Em", "C", "G", "D", "Em", "C", "G", "D"},
           "E5:1 G5:1 B5:1 G5:1 | C6:1.5 B5:0.5 G5:2 | D5:1 G5:1 B5:1 D6:1 | F#5:2 A5:1 F#5:1 | "
           "B5:0.5 B5:0.5 E6:1 D6:0.5 B5:0.5 G5:1 | C6:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 G5:1 | "
           "B5:1 D6:1 G6:1 D6:1 | F#5:1.5 E5:0.5 D5:2 | G5:1 F#5:1 E5:1 B4:1 | C5:1 E5:1 G5:1 E5:1 | "
           "D5:1 G5:1 B5:1 G5:1 | A5:2 F#5:2 | E6:1 D6:1 B5:1 G5:1 | E6:1 C6:1 G5:1 E5:1 | "
           "D6:1 B5:1 G5:1 D5:1 | F#5:2 A5:1 r:1",
           Piece::Groove::Drive},
          false}},
    };
    return pieces;
}

} // namespace

bool HasMusicTrack(std::string_view name) { return Pieces().count(name) != 0; }

std::vector<std::string_view> MusicTrackNames() {
    // Names come out in the map's sorted order, music_finale first, not in the order they are
    // written above.
    std::vector<std::string_view> names;
    for (const auto& [name, piece] : Pieces()) {
        names.push_back(name);
    }
    return names;
}

std::optional<double> MusicTrackLength(std::string_view name) {
    const auto it = Pieces().find(name);
    if (it == Pieces().end()) {
        // An unknown name is an ordinary answer here, whereas SynthesizeMusicTrack throws for it.
        return std::nullopt;
    }
    return Length(it->second.first);
}

void SynthesizeMusicTrack(std::string_view name, SoundBuffer& buffer) {
    const auto it = Pieces().find(name);
    if (it == Pieces().end()) {
        // Thrown before anything is added, so the buffer is left as it was.
        throw std::invalid_argument("no music track '" + std::string(name) + "'");
    }
    const auto& [piece, bell] = it->second;
    Accompany(buffer, piece);
    Sing(buffer, piece, bell);
    // Comes before the peak is set, because the reverb changes how loud the mix gets.
    AddReverb(buffer, 0.25f, 0.55f);
    // Music sits under the effects: about -8 dB at its loudest.
    buffer.NormalizePeak(0.4f);
}

} // namespace tools
