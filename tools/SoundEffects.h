#pragma once
// The game's sound effects, each synthesized from a few simple voices and named as the audio
// manager plays it.

#include "SoundBuffer.h"

#include <string_view>
#include <vector>

namespace tools {

[[nodiscard]] bool HasSoundEffect(std::string_view name);
[[nodiscard]] std::vector<std::string_view> SoundEffectNames();
// Fills a mono buffer of the catalogue's length with the named effect.
void SynthesizeSoundEffect(std::string_view name, SoundBuffer& buffer);

} // namespace tools
