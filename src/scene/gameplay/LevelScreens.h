#pragma once
// Builders of the level screen and its templates.

namespace zelvoria {

class GameCanvasController;
struct SceneContext;

// The level screen and its templates; the screen lays itself out for both window shapes, so it has
// no twin.
GameCanvasController* BuildLevelScreen(SceneContext& context);

} // namespace zelvoria
