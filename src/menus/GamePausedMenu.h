#pragma once

#include "shell/GameCanvasController.h"

namespace zelvoria {

// The level stands still behind this screen; continuing resumes it exactly where it stopped.
class GamePausedMenu : public GameCanvasController {
public:
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    void OnBackButtonPressed() override { OnContiuneGameClicked(); }
    void OnPauseKeyPressed() override { OnContiuneGameClicked(); }

    // The level screen comes back without its before-activate call, so the board, the time left
    // and whatever was pending survive the pause.
    void OnContiuneGameClicked();
    void OnMainMenuClicked();
};

} // namespace zelvoria
