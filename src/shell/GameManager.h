#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/IRemoveAdsParameters.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "shell/GameCanvasType.h"
#include "shell/GameServices.h"

namespace zelvoria {

namespace rules {
enum class RewardedVideo;
struct InterstitialCadence;
} // namespace rules

class GameCanvasController;
class GameConfiguration;
class IAdPlacement;
class IConsentPanel;
class ILevelAssets;
class IMessageWindow;
class IModalOverlay;
class IToastPresenter;
class IPanelConsentForOpenUrlCallbackHandler;

// The one component every part of the game reaches: starts the application, owns the screens and
// switches between them, forwards the back key, holds the gameplay input lock and the build
// switches, and sits between the screens and the advertisement placements.
class GameManager : public engine::Component, public IRemoveAdsParameters {
public:
    bool _prodRelase = false;
    std::string _gameVersion = ZELVORIA_VERSION; // the project's, as the package and --version give it
    engine::Ref<GameConfiguration> gameConfiguration;
    std::int32_t _showInterstitialAdAfterGamePlayedXTimesInitialValue = 5;
    std::int32_t _showInterstitialAdAfterGamePlayedXTimesPeriod = 10;
    std::int32_t _removeAdsFor24HoursRequiredWatchCount = 5;
    float _removeAdsFor24HoursBlockingDuration4NextAdWatch = 15.0f; // seconds
    float _removeAdsFor24HoursTotalGainedDuration = 1440.0f;        // minutes
    engine::Ref<IMessageWindow> _panelDisplayMessageWindow;
    engine::Ref<IMessageWindow> _panelDisplayMessageWindow4LowAspectRatio;
    float _panelDisplayMessageWindowShowDuration = 3.0f;
    engine::Ref<IConsentPanel> _panelConsentForOpenUrl;
    engine::Ref<IConsentPanel> _panelConsentForOpenUrl4LowAspectRatio;
    std::vector<engine::Ref<GameCanvasController>> canvasControllerList;
    engine::Ref<IAdPlacement> googleInterstitialAdPlayedXTimes;
    engine::Ref<IAdPlacement> googleRewardedAdContinueLevel;
    engine::Ref<IAdPlacement> googleRewardedAdExtraLife;
    engine::Ref<IAdPlacement> googleRewardedAdRemoveAdsFor24Hours;
    engine::Ref<IAdPlacement> googleRewardedAdShowTargetToFind;
    engine::Ref<IToastPresenter> _toastPresenter;
    GameServices services;

    inline static GameManager* instance = nullptr;

    GameManager() = default;
    GameManager(const GameManager&) = default;
    ~GameManager() override;

    // Creation hook: makes this the single instance (a second copy destroys its object), keeps the
    // screen awake, seeds the shared random generator, hides every screen, and in a development
    // build resets part of the player data and shortens the remove-ads parameters.
    void Awake() override;
    // Before the first frame: arms the interstitial counter, re-arms a running ad-free period and
    // shows the main menu.
    void Start() override;
    // Keeps the shown screen the one the window's shape calls for; the back key to the highest
    // modal overlay that is up, else to the active screen; then the keyboard focus and the pause
    // key (KeyboardPlay); in a development build key C takes screenshots.
    void Update() override;
    // Keys and the window's shape come as input; only a held screenshot key repeats by itself.
    [[nodiscard]] double SecondsUntilOwnWork() const override;
    void OnDestroy() override;

    [[nodiscard]] static GameManager* GetInstance() { return instance; }
    [[nodiscard]] GameConfiguration* GetGameConfiguration() const;
    [[nodiscard]] const std::string& GetGameVersion() const { return _gameVersion; }
    [[nodiscard]] bool IsProdRelease() const { return _prodRelase; }

    [[nodiscard]] bool IsGameLocked() const { return _lockGame; }
    void LockGame() { _lockGame = true; }
    void UnlockGame() { _lockGame = false; }

    [[nodiscard]] GameCanvasController* GetCanvas(GameCanvasType _type) const;
    void SwitchCanvas(GameCanvasType _type);
    void SwitchCanvas(GameCanvasType _type, bool callBeforeActivateMethod);
    // The screen shown last; none before the first frame.
    [[nodiscard]] GameCanvasController* GetLastActiveCanvas() const;
    // The registered screen of that type and its twin, if it has one: what a change of the colour
    // scheme repaints.
    [[nodiscard]] std::vector<GameCanvasController*> GetCanvasAndTwin(GameCanvasType _type) const;

    // Overlays that own the back key while they are up. An overlay registers while it exists and
    // withdraws before it is destroyed; registering twice keeps one entry.
    void RegisterModalOverlay(IModalOverlay& overlay);
    void UnregisterModalOverlay(const IModalOverlay& overlay);
    // The highest overlay that is up (the later registered among equals), or none.
    [[nodiscard]] IModalOverlay* GetShownModalOverlay() const;

    void OnCorrectAnswerPressed();
    void OnWrongAnswerPressed();
    void OnIncrementScoreAnimationEnds();

    void DisplayMessage(const std::string& message);
    // A short note over whatever screen is up (a star earned, a reward arrived, a picture saved);
    // nothing without a toast presenter.
    void ShowToast(const std::string& text);
    [[nodiscard]] float GetPanelDisplayMessageWindowShowDuration() const {
        return _panelDisplayMessageWindowShowDuration;
    }
    [[nodiscard]] IConsentPanel* GetPanelConsentForOpenUrl() const;
    void DisplayConsentForOpenUrl(const std::string& urlDescription, const std::string& urlToOpen,
                                  IPanelConsentForOpenUrlCallbackHandler* handler);
    engine::Coroutine TakeScreenshot();

    // Rewarded videos: show, and the reports the placements send back.
    void ShowRewardedAdContinueLevel();
    void OnContiuneGameRewardEarned();
    void OnContiuneGameRewardAdClosed();
    void OnContiuneGameRewardAdFailed(const std::string& message);
    void ShowRewardedAdExtraLife();
    void OnExtraLifeRewardEarned();
    void OnExtraLifeRewardAdClosed();
    void OnExtraLifeRewardAdFailed(const std::string& message);
    void ShowRewardedAdRemoveAdsFor24Hours();
    void OnRemoveAdsFor24HoursRewardEarned();
    void OnRemoveAdsFor24HoursRewardAdClosed();
    void OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message);
    void ShowRewardedAdShowTargetToFind();
    void OnShowTargetToFindRewardEarned();
    void OnShowTargetToFindRewardAdClosed();
    void OnShowTargetToFindRewardAdFailed(const std::string& message);

    // Interstitial cadence.
    [[nodiscard]] bool IsItTimeToShowInterstitialAdGamePlayedXTimes();
    void ShowInterstitialAdPlayedXTimes();
    void OnResumeInterstitialAd(bool adShown);
    void ResetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes();
    [[nodiscard]] std::int32_t GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes() const {
        return _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes;
    }

    // Remove ads for 24 hours.
    [[nodiscard]] std::int32_t GetRemoveAdsFor24HoursRequiredWatchCount() const override {
        return _removeAdsFor24HoursRequiredWatchCount;
    }
    [[nodiscard]] float GetRemoveAdsFor24HoursBlockingDuration4NextAdWatch() const {
        return _removeAdsFor24HoursBlockingDuration4NextAdWatch;
    }
    [[nodiscard]] float GetRemoveAdsFor24HoursTotalGainedDuration() const override {
        return _removeAdsFor24HoursTotalGainedDuration;
    }
    void OnRemoveAdsFor24HoursStarts();
    void OnRemoveAdsFor24HoursEnds();

    // The played sound's name, or none.
    std::optional<std::string> PlayFindOddSucceedSound();
    std::optional<std::string> PlayFindOddFailedSound();
    void UpdateLastAssetsLoadedLevel(ILevelAssets* puzzleLevel);

private:
    template <class Receiver, class Call>
    void RouteReward(rules::RewardedVideo video, Call&& call);
    // What every earned reward does before its report is routed: the note over the screen, and
    // the next interstitial a whole period away.
    void OnRewardEarned(rules::RewardedVideo video);
    [[nodiscard]] rules::InterstitialCadence Cadence() const;
    template <class Call>
    void RouteToLevelCanvas(Call&& call);
    std::optional<std::string> PlayAnswerSound(bool succeeded);
    // The registered screen that is `screen` or has it as its twin; none for a screen not listed.
    [[nodiscard]] GameCanvasController* GetRegisteredCanvas(const GameCanvasController& screen) const;
    [[nodiscard]] GameCanvasController* GetTwinOf(const GameCanvasController& screen) const;
    void KeepScreenForWindowShape();
    void MarkShown(GameCanvasController& screen);
    [[nodiscard]] bool WasShownAfter(const GameCanvasController& a, const GameCanvasController& b) const;

    engine::Ref<GameCanvasController> _lastActiveCanvas;
    engine::Ref<ILevelAssets> _lastAssetsLoadedLevel;
    bool _lockGame = true;
    // A second copy destroys itself at creation and does nothing until it is gone.
    bool _isDuplicate = false;
    std::int32_t _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = 0;
    std::vector<IModalOverlay*> _modalOverlays; // not owned; each withdraws before it goes
    // When each screen was last shown, counted in shows: which of two twins the player saw last.
    std::unordered_map<const GameCanvasController*, std::uint64_t> _shownAt;
    std::uint64_t _showCount = 0;
};

} // namespace zelvoria
