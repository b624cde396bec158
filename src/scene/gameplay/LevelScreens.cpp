/*
 * Puts the level screen together: the board and tile templates, then the score manager, then the
 * loading panel, which is handed to the layout builder whose controller is returned.
 */
#include "scene/gameplay/LevelScreens.h"

#include "gameplay/ShortV2GameController.h"
#include "scene/SceneContext.h"
#include "scene/gameplay/LevelOverlays.h"
#include "scene/gameplay/LevelScreenLayout.h"
#include "scene/gameplay/LevelTemplates.h"

namespace zelvoria {

GameCanvasController* BuildLevelScreen(SceneContext& context) {
    BuildBoardTemplates(context);
    BuildScoreManager(context);
    PanelLevelLoading* loading = BuildLevelLoadingPanel(context);
    return BuildLevelScreenLayout(context, loading);
}

} // namespace zelvoria
