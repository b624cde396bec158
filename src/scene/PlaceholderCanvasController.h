#pragma once

#include "shell/GameCanvasController.h"

namespace zelvoria {

struct SceneContext;

// Stands in for a screen whose own controller is not built yet: shows its name and goes back to
// the main menu, so every screen type can be switched to and left.
class PlaceholderCanvasController : public GameCanvasController {
public:
    void OnBeforeActivateCanvas() override { AdjustBGColor(); }
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnBackClicked(); }
    void OnBackClicked();
};

// A placeholder screen of `type` under the scene's canvas.
GameCanvasController* BuildPlaceholderScreen(SceneContext& context, GameCanvasType type);

} // namespace zelvoria
