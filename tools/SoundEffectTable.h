#pragma once
// The table of named sound effects, filled by the files that compose them.

#include "SoundBuffer.h"

#include <functional>
#include <map>
#include <string_view>

namespace tools {

using SoundEffectTable = std::map<std::string_view, std::function<void(SoundBuffer&)>>;

// Answers, lives and the level clock.
void AddPlaySoundEffects(SoundEffectTable& table);
// The screens around a level, buttons, counters and messages.
void AddScreenSoundEffects(SoundEffectTable& table);

} // namespace tools
