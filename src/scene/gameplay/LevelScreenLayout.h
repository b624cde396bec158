#pragma once

namespace zelvoria {

class PanelLevelLoading;
class ShortV2GameController;
struct SceneContext;

// The level screen under the scene's canvas, hidden: background, counters with their animated
// icons, the time bar, the level title, the pause and hint buttons, the reward badge, the panels
// laid over the board and the banner placement. A tall screen keeps the counters above the board;
// the wide twin keeps them in a column beside it.
ShortV2GameController* BuildLevelScreenLayout(SceneContext& context, bool wideScreen, PanelLevelLoading* loading);

} // namespace zelvoria
