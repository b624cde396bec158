#pragma once

#include "engine/Ref.h"
#include "shell/GameCanvasController.h"

namespace engine {
class Text;
}

namespace zelvoria {

// After the last level: the final and the highest score, and a new game from the first level.
class AllLevelsCompletedMenu : public GameCanvasController {
public:
    engine::Ref<engine::Text> _textYourScore;
    engine::Ref<engine::Text> _textHighestScore;

    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    void OnBackButtonPressed() override { OnMainMenuClicked(); }

    // Every level stays unlocked; Play on the main menu then starts from the first level.
    void OnMainMenuClicked();
    void OnReplayClicked();
    // The boards go on without an end: the endless run.
    void OnEndlessClicked();
};

} // namespace zelvoria
