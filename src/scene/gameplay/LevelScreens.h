#pragma once
// Builders of the level screen and its templates.

namespace zelvoria {

class GameCanvasController;
struct SceneContext;

GameCanvasController* BuildLevelScreen(SceneContext& context);
GameCanvasController* BuildLevelScreen4LowAspectRatio(SceneContext& context);

} // namespace zelvoria
