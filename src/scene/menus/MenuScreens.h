#pragma once
// Builders of the menu screens, each laid out under the scene's canvas and returned hidden.
// A builder that returns null leaves its type without a screen.

namespace zelvoria {

class GameCanvasController;
class KeysPanel;
class PanelConsentForOpenUrl;
class PanelDisplayMessageWindow;
class SharePanel;
struct SceneContext;

GameCanvasController* BuildMainMenu(SceneContext& context);
GameCanvasController* BuildMainMenu4LowAspectRatio(SceneContext& context);
GameCanvasController* BuildExitGameMenu(SceneContext& context);
GameCanvasController* BuildGameOverMenu(SceneContext& context);
GameCanvasController* BuildGamePausedMenu(SceneContext& context);
GameCanvasController* BuildLevelCompletedMenu(SceneContext& context);
GameCanvasController* BuildAllLevelsCompletedMenu(SceneContext& context);
GameCanvasController* BuildLevelsMenu(SceneContext& context);
// Wide windows: more levels side by side on a page.
GameCanvasController* BuildLevelsMenu4LowAspectRatio(SceneContext& context);
GameCanvasController* BuildGameSettingsMenu(SceneContext& context);
GameCanvasController* BuildStoreMenu(SceneContext& context);
GameCanvasController* BuildHighScoresMenu(SceneContext& context);
GameCanvasController* BuildStatisticsMenu(SceneContext& context);
GameCanvasController* BuildModesMenu(SceneContext& context);
GameCanvasController* BuildAboutMenu(SceneContext& context);
// Wide windows: the studio's mark beside the buttons.
GameCanvasController* BuildAboutMenu4LowAspectRatio(SceneContext& context);

// The shared panels, one of each per screen shape; they sit above every screen.
PanelDisplayMessageWindow* BuildMessageWindow(SceneContext& context, bool lowAspectRatio);
PanelConsentForOpenUrl* BuildConsentPanel(SceneContext& context, bool lowAspectRatio);
// The desktop's share sheet, drawn by the game on a root of its own above every screen.
SharePanel* BuildSharePanel(SceneContext& context);
// The keys of the keyboard and the gamepad, on a root of its own above every screen.
KeysPanel* BuildKeysPanel(SceneContext& context);

} // namespace zelvoria
