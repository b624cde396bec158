#pragma once
// The keys the game answers to, on the keyboard and on a gamepad: the one list that the keys
// panel shows and the manual page prints, so the two never tell different stories. Plain data
// with no includes of the game, so the manual page's writer can read it too.

#include <array>
#include <string_view>

namespace zelvoria {

struct KeyListEntry {
    std::string_view keyboard;
    std::string_view gamepad; // empty: no button does it
    std::string_view action;
};

inline constexpr std::array<KeyListEntry, 6> kKeyList = {{
    {"Arrow keys", "D-pad or left stick", "Move the focus over the tiles and the buttons"},
    {"Return or Space", "A", "Press what the focus is on"},
    {"Escape", "B", "Back; closes what is open first"},
    {"P", "Start", "Pause a running board, and carry on"},
    {"F11 or Alt+Enter", "", "Fullscreen and back"},
    {"F1", "", "This list of keys"},
}};

} // namespace zelvoria
