#pragma once

#include "engine/Ref.h"

namespace zelvoria {

class GameConfiguration;

// Starts a new game at the stored level: three lives, no score, the level's first board and a
// fresh run towards the next star; then the level screen.
void StartNewGame(const GameConfiguration* configuration);
void StartNewGame(const engine::Ref<GameConfiguration>& configuration);

} // namespace zelvoria
