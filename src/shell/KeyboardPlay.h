#pragma once

namespace zelvoria {

class GameManager;

// The game for a player without a mouse, read once a frame by the game manager after the back
// key: the arrow keys move the keyboard focus over what can be tapped on the active screen (inside
// the highest modal overlay instead while one is up), Return and Space tap what it is on, and P
// goes to the active screen (pause, or carry on) while nothing is over it.
class KeyboardPlay {
public:
    static void Update(GameManager& manager);
};

} // namespace zelvoria
