#pragma once
// One part of the game's configuration (shell/configuration/) from a reference to the whole,
// without the whole's header.

#include "engine/Ref.h"

namespace zelvoria {

class GameConfiguration;

// The part, or none when there is no configuration. Made for every part in GameConfiguration.cpp.
template <class Part>
[[nodiscard]] const Part* ConfigurationPart(const engine::Ref<GameConfiguration>& configuration);
template <class Part>
[[nodiscard]] const Part* ConfigurationPart(const GameConfiguration* configuration);

} // namespace zelvoria
