#pragma once
// The parts of the level screen that live outside it: the score manager with its flying diamond,
// and the loading panel, each a root of its own drawn above the screens; and the time-is-up panel
// laid over the board.

namespace engine {
class GameObject;
}

namespace zelvoria {

class PanelLevelLoading;
class PanelTimeIsUp;
class ScoreManager;
struct SceneContext;

ScoreManager* BuildScoreManager(SceneContext& context);
PanelLevelLoading* BuildLevelLoadingPanel(SceneContext& context);

PanelTimeIsUp* BuildTimeIsUpPanel(engine::GameObject* screen);

} // namespace zelvoria
