#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/GameCanvasController.h"
#include "shell/RewardReceivers.h"

namespace engine {
class Text;
}

namespace zelvoria {

// After the last life: the score, and three ways on — continue the lost level where it stopped
// (for stars, or for a rewarded video when stars are short), replay it, or the main menu.
class GameOverMenuController : public GameCanvasController, public IContiuneGameRewardReceiver {
public:
    engine::Ref<engine::GameObject> _continueWithRewardedAdsRemovedButton; // stars only
    engine::Ref<engine::GameObject> _continueWithRewardedAdButton;         // stars, or a video
    engine::Ref<engine::GameObject> _buttonIconGroup;                      // hidden while a panel is open
    engine::Ref<engine::GameObject> _continueWithRewardedAdConfirmationPanel;
    engine::Ref<engine::GameObject> _notEnoughStarPanel;
    engine::Ref<engine::Text> _textYourScore;
    engine::Ref<engine::Text> _textHighestScore;

    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    // Closes an open panel first; otherwise goes to the main menu.
    void OnBackButtonPressed() override;
    // Continues once both the earned and the closed report are in, in either order.
    void Update() override;

    void OnMainMenuClicked();
    void OnReplayClicked();
    void OnContiuneGameWithRewardedAdsRemovedClicked();
    void OnContiuneGameWithRewardedAdConfirmationClicked();
    void OnContiuneGameWithRewardedAdConfirmed();
    void OnContiuneGameConfirmationCloseClicked();
    // Back into the lost level at the board where it was lost, with 3 lives; the score stays.
    void ContiuneGame();

    void OnContiuneGameRewardEarned() override;
    void OnContiuneGameRewardAdClosed() override;
    void OnContiuneGameRewardAdFailed(const std::string& message) override;

private:
    // Pays the continue in stars and continues; when stars are short, opens `panelWhenShort`.
    void PayStarsOrOpen(const engine::Ref<engine::GameObject>& panelWhenShort);
    void ClearRewardFlags();

    bool _contiuneGameRewardEarned = false;
    bool _contiuneGameRewardAdClosed = false;
    bool _contiuneGameRewardAdFailed = false;
};

} // namespace zelvoria
