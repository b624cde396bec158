#pragma once
// The game's music: short loopable pieces for the menus and the levels, composed here note by note
// and played by the synthesizer's voices. Each piece ends where it began, so a looping source or a
// playlist that starts it again never jumps.

#include "SoundBuffer.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tools {

[[nodiscard]] bool HasMusicTrack(std::string_view name);
[[nodiscard]] std::vector<std::string_view> MusicTrackNames();
// The piece's own length in seconds (bars × beats at its tempo).
[[nodiscard]] std::optional<double> MusicTrackLength(std::string_view name);
// Fills a looping stereo buffer of exactly MusicTrackLength seconds.
void SynthesizeMusicTrack(std::string_view name, SoundBuffer& buffer);

} // namespace tools
