#pragma once
// Finds a note (a toast, the message window) a place over a screen where it hides none of the
// screen's words and buttons: the nearest height to where the scene put it at which it lies clear
// of them all, inside the window. Where there is no such height it stays where the scene put it.

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace zelvoria {

// Moves `note` up or down from `restPosition` (its anchored position as the scene set it), clear of
// every text and button shown under `screen`, and of the whole of `alsoClearOf` (another note) when given.
// Where no height is clear of them all, it stands clear of `closingButton` (the button that leaves the
// screen) alone.
void PlaceClearOf(engine::RectTransform& note, engine::Vector2 restPosition, const engine::GameObject* screen,
                  const engine::GameObject* closingButton, const engine::GameObject* alsoClearOf = nullptr);

} // namespace zelvoria
