#pragma once

#include "engine/Ref.h"
#include "shell/GameCanvasController.h"

namespace zelvoria {

class PanelLevelLoading;

// The level screen's base: the operations through which answers, pauses and the return from an
// interstitial reach it. GameManager routes them only while such a screen is the active one.
class GameLevelCanvasController : public GameCanvasController {
public:
    engine::Ref<PanelLevelLoading> panelLevelLoading;

    // The odd tile was tapped.
    virtual void OnCorrectAnswerPressed() = 0;
    // A same tile was tapped.
    virtual void OnWrongAnswerPressed() = 0;
    // The score manager has finished animating the points of a correct answer.
    virtual void OnIncrementScoreAnimationEnds() = 0;
    virtual void OnPauseGame() = 0;
    // Back from the paused screen.
    virtual void OnResumeGame() = 0;
    // An interstitial this screen asked for has ended, or was not shown.
    virtual void OnResumeGameAfterInterstitialAd() = 0;

protected:
    GameLevelCanvasController() = default;
    GameLevelCanvasController(const GameLevelCanvasController&) = default;
};

} // namespace zelvoria
