#pragma once

#include <optional>
#include <string>

#include "engine/Ref.h"
#include "platform/clock/LocalDateTime.h"
#include "shell/GameCanvasController.h"
#include "shell/RewardReceivers.h"

namespace zelvoria {

class ButtonStoreItem;

// Three items: no ads for good and all levels unlocked take effect when tapped; a day without
// ads comes after a series of rewarded videos with a pause between two watches.
class StoreMenu : public GameCanvasController, public IRemoveAdsFor24HoursRewardReceiver {
public:
    engine::Ref<ButtonStoreItem> _removeAllAdsButton;
    engine::Ref<ButtonStoreItem> _removeUnlockAllLevelsButton;
    engine::Ref<ButtonStoreItem> _removeAllAds424HoursButton;

    // First activation: the items as the player record has them.
    void Start() override;
    // Counts a watch left pending while the player was away, then writes the items.
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnCancelClicked(); }
    // Refreshes the period item about once a second and ends the wait after a video.
    void Update() override;
    [[nodiscard]] double SecondsUntilOwnWork() const override;

    void OnCancelClicked();
    void OnRemoveAllAdsClicked();
    void OnUnlockAllLevelsClicked();
    void OnRemoveAllAdsFor24HoursClicked();

    void OnRemoveAdsFor24HoursRewardEarned() override;
    void OnRemoveAdsFor24HoursRewardAdClosed() override;
    void OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message) override;

    // "HH:MM:SS" of the time left until `end`; whole days are not shown, and a span that has
    // ended reads "00:00:00".
    [[nodiscard]] static std::string FormatTimeRemaining(const platform::LocalDateTime& now,
                                                         const platform::LocalDateTime& end);

private:
    void AdjustButtons();
    void AdjustRemoveAllAds24HoursButton();
    void EnableAndIncRemoveAdsFor24Hours();
    void RestartWait();
    [[nodiscard]] bool AnyOutcome() const;
    [[nodiscard]] float BlockingDuration() const;
    [[nodiscard]] std::int32_t RequiredWatchCount() const;
    [[nodiscard]] std::optional<platform::LocalDateTime> Now() const;

    bool _removeAdsFor24HoursRewardEarned = false;
    bool _removeAdsFor24HoursRewardAdClosed = false;
    bool _removeAdsFor24HoursRewardAdFailed = false;
    float _timeRemainingToPass1Sec = 1.0f;
    float _timeRemainingToEnableRemoveAdsFor24Hours = -1.0f;
    std::optional<platform::LocalDateTime> _lastRemoveAdsFor24HoursRewardWatchedTime;
};

} // namespace zelvoria
