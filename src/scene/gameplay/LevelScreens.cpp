#include "scene/gameplay/LevelScreens.h"

#include "scene/PlaceholderCanvasController.h"

namespace zelvoria {

GameCanvasController* BuildLevelScreen(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::GameUI);
}

GameCanvasController* BuildLevelScreen4LowAspectRatio(SceneContext&) { return nullptr; }

} // namespace zelvoria
