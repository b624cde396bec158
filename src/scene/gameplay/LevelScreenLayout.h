#pragma once

namespace zelvoria {

class PanelLevelLoading;
class ShortV2GameController;
struct SceneContext;

// The level screen under the scene's canvas, hidden: background, counters with their animated
// icons, the time bar, the level title, the pause and hint buttons, the reward badge, the panels
// laid over the board and the banner placement. In a tall window the counters sit above the
// board, in a wide one in a column beside it; the screen has no twin, so a board in play goes on
// through any change of the window's shape.
ShortV2GameController* BuildLevelScreenLayout(SceneContext& context, PanelLevelLoading* loading);

} // namespace zelvoria
