#pragma once

#include <functional>

#include "shell/GameCanvasController.h"

namespace zelvoria {

// "Do you really want to leave?" — confirm ends the application, cancel returns to the main menu.
class ExitGameMenu : public GameCanvasController {
public:
    // Ends the application; set by the scene.
    std::function<void()> quitApplication;

    void OnBeforeActivateCanvas() override { AdjustBGColor(); }
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnCancelClicked(); }

    // The main menu comes back without its before-activate call: its music goes on as it was.
    void OnCancelClicked();
    void OnOkClicked();
};

} // namespace zelvoria
