#pragma once
// The keys the game answers to, on the keyboard and on a gamepad: the one list that the keys
// panel shows and the manual page prints, so the two never tell different stories. Plain data
// with no includes of the game, so the manual page's writer can read it too.

#include <array>

#include "engine/Translation.h"
#include <string_view>

namespace zelvoria {

struct KeyListEntry {
    std::string_view keyboard;
    std::string_view gamepad; // empty: no button does it
    std::string_view action;
};

inline constexpr std::array<KeyListEntry, 6> kKeyList = {{
    {N_("Arrow keys"), N_("D-pad or left stick"), N_("Move the focus over the tiles and the buttons")},
    {N_("Return or Space"), "A", N_("Press what the focus is on")},
    {N_("Escape"), "B", N_("Back; closes what is open first")},
    {"P", N_("Start"), N_("Pause a running board, and carry on")},
    {N_("F11 or Alt+Enter"), "", N_("Fullscreen and back")},
    {"F1", "", N_("This list of keys")},
}};

} // namespace zelvoria
