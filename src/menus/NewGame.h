#pragma once

namespace zelvoria {

class GameConfiguration;

// Starts a new game at the stored level: three lives, no score, the level's first board and a
// fresh run towards the next star; then the level screen.
void StartNewGame(const GameConfiguration* configuration);

} // namespace zelvoria
