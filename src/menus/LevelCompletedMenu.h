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

// Between two levels: reports the life the level earned and offers a second one for a rewarded
// video. Continuing starts the next level.
class LevelCompletedMenu : public GameCanvasController, public IExtraLifeRewardReceiver {
public:
    engine::Ref<engine::GameObject> _rewardedAdButton;
    engine::Ref<engine::Text> textYouWinExtraLife;      // "1xUP" or "2xUP"
    engine::Ref<engine::Text> textYouWinExtraLifeTitle; // "Congratulations!" or "Extra 1xUP Reward"
    engine::Ref<engine::GameObject> _buttonIconGroup;   // hidden while the offer is open
    engine::Ref<engine::GameObject> _getExtraLifeRewardedAdConfirmationPanel;

    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    // Starts the next level, also while the offer is open.
    void OnBackButtonPressed() override { OnContiuneGameClicked(); }
    // Grants the life once both the earned and the closed report are in, in either order.
    void Update() override;

    void OnContiuneGameClicked();
    void OnGetExtraLifeConfirmationClicked();
    void OnGetExtraLifeConfirmationCloseClicked();
    void OnGetExtraLifeClicked();

    void OnExtraLifeRewardEarned() override;
    void OnExtraLifeRewardAdClosed() override;
    void OnExtraLifeRewardAdFailed(const std::string& message) override;

private:
    void ClearRewardFlags();

    bool _extraLifeRewardEarned = false;
    bool _extraLifeRewardAdClosed = false;
    bool _extraLifeRewardAdFailed = false;
};

} // namespace zelvoria
