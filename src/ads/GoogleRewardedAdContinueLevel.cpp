/*
 * Hands the earned, closed and failed outcomes of the continue placement to GameManager.
 * GoogleRewardedAd decides when each is sent; if there is no GameManager at that moment, the
 * outcome is dropped, not queued.
 */
#include "ads/GoogleRewardedAdContinueLevel.h"

#include "shell/GameManager.h"

namespace zelvoria {

void GoogleRewardedAdContinueLevel::SendEarnedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnContiuneGameRewardEarned();
    }
}

void GoogleRewardedAdContinueLevel::SendClosedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnContiuneGameRewardAdClosed();
    }
}

void GoogleRewardedAdContinueLevel::SendFailedReport(const std::string& message) {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnContiuneGameRewardAdFailed(message);
    }
}

} // namespace zelvoria
