/*
 * Hands the outcomes of the remove-ads placement to GameManager, which is looked up anew for each
 * report; without one the report is dropped. When rewarded ads are already removed, earned and
 * closed arrive back to back from ShowAd.
 */
#include "ads/GoogleRewardedAdRemoveAdsFor24Hours.h"

#include "shell/GameManager.h"

namespace zelvoria {

void GoogleRewardedAdRemoveAdsFor24Hours::SendEarnedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnRemoveAdsFor24HoursRewardEarned();
    }
}

void GoogleRewardedAdRemoveAdsFor24Hours::SendClosedReport() {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnRemoveAdsFor24HoursRewardAdClosed();
    }
}

void GoogleRewardedAdRemoveAdsFor24Hours::SendFailedReport(const std::string& message) {
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->OnRemoveAdsFor24HoursRewardAdFailed(message);
    }
}

} // namespace zelvoria
