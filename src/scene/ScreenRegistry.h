#pragma once

#include <vector>

#include "shell/GameCanvasType.h"

namespace zelvoria {

class GameCanvasController;
struct SceneContext;

using ScreenBuilder = GameCanvasController* (*)(SceneContext&);

// One screen of the game: its builder and, where the screen has one, the builder of its twin for
// low-aspect-ratio (wide) windows. The scene builds every entry, and the tour photographs them.
struct ScreenEntry {
    GameCanvasType type;
    ScreenBuilder build;
    ScreenBuilder buildTwin = nullptr;
};

[[nodiscard]] const std::vector<ScreenEntry>& RegisteredScreens();

} // namespace zelvoria
