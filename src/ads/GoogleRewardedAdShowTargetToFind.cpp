/*
 * Hands the outcomes of the show-target placement to GameManager, dropping a report when there is
 * none. The message of a failed report is passed on unchanged, whether it came from the network or
 * from ShowAd itself.
 */
#include "ads/GoogleRewardedAdShowTargetToFind.h"

#include "shell/GameManager.h"

namespace zelvoria {

void GoogleRewardedAdShowTargetToFind::SendEarnedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnShowTargetToFindRewardEarned();
    }
}

void GoogleRewardedAdShowTargetToFind::SendClosedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnShowTargetToFindRewardAdClosed();
    }
}

void GoogleRewardedAdShowTargetToFind::SendFailedReport(const std::string& message) {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnShowTargetToFindRewardAdFailed(message);
    }
}

} // namespace zelvoria
