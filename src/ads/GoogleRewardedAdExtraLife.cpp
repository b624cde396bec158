/*
 * Hands the outcomes of the extra-life placement to GameManager, one call for each report that
 * GoogleRewardedAd sends. The manager is looked up anew each time, and without one the report is
 * dropped.
 */
#include "ads/GoogleRewardedAdExtraLife.h"

#include "shell/GameManager.h"

namespace zelvoria {

void GoogleRewardedAdExtraLife::SendEarnedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnExtraLifeRewardEarned();
    }
}

void GoogleRewardedAdExtraLife::SendClosedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnExtraLifeRewardAdClosed();
    }
}

void GoogleRewardedAdExtraLife::SendFailedReport(const std::string& message) {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnExtraLifeRewardAdFailed(message);
    }
}

} // namespace zelvoria
