/*
 * Runs the game's central object: it hides the listed screens at creation, shows the main menu at
 * start, and from then on swaps which one screen is active. `_lastActiveCanvas` is the shared
 * state nearly everything turns on, since taps, ad reports and the back key are delivered to
 * whatever screen it refers to, found by `dynamic_cast` when the call arrives. A screen may have a
 * twin for another window shape, and a show counter records which of the two was seen last. One
 * countdown decides when an interstitial is due; finished boards, earned rewards and shown ads all
 * move it. Awake must come before Start, because Start relies on the duplicate flag and on the
 * parameters registered there.
 */
#include "shell/GameManager.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "platform/clock/IClock.h"
#include "rules/InterstitialCadence.h"
#include "rules/RandomIndex.h"
#include "rules/RemoveAdsFor24Hours.h"
#include "rules/RewardRouting.h"
#include "shell/DisplayUtil.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/IAdPlacement.h"
#include "shell/IConsentPanel.h"
#include "shell/ILevelAssets.h"
#include "shell/IMessageWindow.h"
#include "shell/IModalOverlay.h"
#include "shell/IToastPresenter.h"
#include "shell/KeyboardPlay.h"
#include "shell/RewardReceivers.h"

namespace zelvoria {

GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (instance != nullptr && instance != this) {
        // Start and Update test this flag, because the copy may still receive calls before its
        // object is really gone. OnDestroy compares `instance` with `this`, so the copy's end
        // leaves the first manager registered.
        _isDuplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Must precede the development reset below: reading the player record asks the registered
    // object for the gained duration.
    GameDataManager::SetRemoveAdsParameters(this);
    engine::Screen::SetKeepAwake(true);
    // Without a clock the shared generator is left in whatever state it already has.
    if (services.clock != nullptr) {
        engine::Random::InitState(services.clock->LocalSecondsSince2001());
    }
    // Both the listed screen and its twin are hidden, since either may have been left active in
    // the scene. Nothing is visible again until Start switches to the main menu.
    for (const auto& canvas : canvasControllerList) {
        if (canvas == nullptr) {
            continue;
        }
        canvas->gameObject()->SetActive(false);
        if (canvas->canvas4LowAspectRatio != nullptr) {
            canvas->canvas4LowAspectRatio->gameObject()->SetActive(false);
        }
    }
    if (!_prodRelase) {
        // The short parameters first: the reset reads the player record, and reading it computes
        // the end of a stored ad-free period from the gained duration.
        _removeAdsFor24HoursRequiredWatchCount = 2;
        // Five seconds between videos and, on the next line, two minutes gained, against header
        // defaults of 15 seconds and 1440 minutes.
        _removeAdsFor24HoursBlockingDuration4NextAdWatch = 5.0f;
        _removeAdsFor24HoursTotalGainedDuration = 2.0f;
        GameDataManager::ApplyDevelopmentReset();
    }
}

void GameManager::Start() {
    if (_isDuplicate) {
        return;
    }
    _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = Cadence().AtStart();
    // Comes before the menu is prepared, so an ad-free period that ran out while the game was
    // closed is already cleared when the menu is built.
    OnRemoveAdsFor24HoursStarts();
    SwitchCanvas(GameCanvasType::MainMenu, true);
}

double GameManager::SecondsUntilOwnWork() const {
    // The condition is the same as the one guarding the screenshot in Update. Change both
    // together, or a held key would stop repeating when no other input arrives.
    return !_prodRelase && engine::Input::GetKey(engine::KeyCode::C) ? 0 : kNoOwnWork;
}

void GameManager::Update() {
    if (_isDuplicate) {
        return;
    }
    // Done before the back key is read, so the key reaches the screen that fits the current window
    // and not the twin being replaced.
    KeepScreenForWindowShape();
    if (engine::Input::GetKeyDown(engine::KeyCode::Back)) {
        // A shown overlay takes the key entirely: neither the panels nor the screen beneath it
        // hear of the press.
        if (IModalOverlay* overlay = GetShownModalOverlay()) {
            overlay->OnModalOverlayBackPressed();
        } else if (GameCanvasController* active = _lastActiveCanvas.get()) {
            // A panel open over the screen (the how-to-play slideshow) closes first.
            bool taken = false;
            // The first component that returns true ends the search, so one press closes one
            // panel. The screen's own back action runs only when none of them took the key.
            for (IBackKeyTaker* taker : active->gameObject()->GetComponentsInChildren<IBackKeyTaker>()) {
                if (taker->TakeBackKey()) {
                    taken = true;
                    break;
                }
            }
            if (!taken) {
                active->OnBackButtonPressed();
            }
        }
    }
    // Follows the back key handling, so it works with the screen that handling may just have
    // switched to.
    KeyboardPlay::Update(*this);
    if (!_prodRelase && engine::Input::GetKey(engine::KeyCode::C)) {
        StartCoroutine(TakeScreenshot());
    }
}

void GameManager::OnDestroy() {
    // The data manager holds a pointer to this object, so it is withdrawn together with
    // `instance`; otherwise later reads of the parameters would go through a destroyed manager.
    if (instance == this) {
        instance = nullptr;
        GameDataManager::SetRemoveAdsParameters(nullptr);
    }
}

GameConfiguration* GameManager::GetGameConfiguration() const { return gameConfiguration.get(); }

GameCanvasController* GameManager::GetCanvas(GameCanvasType _type) const {
    // The type is compared with the listed screens only, and the first match wins. What is
    // returned may still be its twin, as the matched screen picks the one for the current aspect
    // ratio. Null means that no listed screen has the type.
    for (const auto& canvas : canvasControllerList) {
        if (canvas != nullptr && canvas->canvasType == _type) {
            return canvas->GetCanvas4CurrentAspectRatio();
        }
    }
    return nullptr;
}

GameCanvasController* GameManager::GetLastActiveCanvas() const { return _lastActiveCanvas.get(); }

std::vector<GameCanvasController*> GameManager::GetCanvasAndTwin(GameCanvasType _type) const {
    std::vector<GameCanvasController*> screens;
    for (const auto& canvas : canvasControllerList) {
        if (canvas != nullptr && canvas->canvasType == _type) {
            // The listed screen comes first and its twin second. The result is empty for a type
            // that is not listed, and the search ends at the first match.
            screens.push_back(canvas.get());
            if (GameCanvasController* twin = canvas->canvas4LowAspectRatio.get()) {
                screens.push_back(twin);
            }
            break;
        }
    }
    return screens;
}

GameCanvasController* GameManager::GetRegisteredCanvas(const GameCanvasController& screen) const {
    for (const auto& canvas : canvasControllerList) {
        if (canvas != nullptr && (canvas.get() == &screen || canvas->canvas4LowAspectRatio.get() == &screen)) {
            return canvas.get();
        }
    }
    return nullptr;
}

GameCanvasController* GameManager::GetTwinOf(const GameCanvasController& screen) const {
    GameCanvasController* registered = GetRegisteredCanvas(screen);
    if (registered == nullptr) {
        return nullptr;
    }
    // The link is stored in one direction, from the listed screen to its twin, so the way back
    // goes through the list. Null comes back for an unlisted screen and for a listed one without a
    // twin.
    return registered == &screen ? registered->canvas4LowAspectRatio.get() : registered;
}

void GameManager::MarkShown(GameCanvasController& screen) {
    _lastActiveCanvas = &screen;
    // Incremented before it is stored, so the first show gets 1 and 0 stays free to mean "not
    // shown yet" in WasShownAfter.
    _shownAt[&screen] = ++_showCount;
}

bool GameManager::WasShownAfter(const GameCanvasController& a, const GameCanvasController& b) const {
    const auto shownAt = [this](const GameCanvasController& screen) -> std::uint64_t {
        const auto found = _shownAt.find(&screen);
        // A screen without an entry counts as 0. With a shown at 3 and b not yet shown, 3 > 0
        // gives true; with neither shown, 0 > 0 gives false.
        return found != _shownAt.end() ? found->second : 0;
    };
    return shownAt(a) > shownAt(b);
}

void GameManager::KeepScreenForWindowShape() {
    GameCanvasController* shown = _lastActiveCanvas.get();
    // The last screen can be inactive, for example after a switch to a type that is not listed.
    // There is then nothing on screen to exchange.
    if (shown == nullptr || !shown->gameObject()->activeSelf()) {
        return;
    }
    GameCanvasController* registered = GetRegisteredCanvas(*shown);
    // A screen missing from the list has no known twin, so it is its own answer and stays up
    // whatever the window's shape.
    GameCanvasController* wanted = registered != nullptr ? registered->GetCanvasForWindowShape() : shown;
    if (wanted == shown) {
        return;
    }
    // The twin carries on where the player is: no fresh preparation (no music restarted, no
    // page reset), and the screen it replaces is told it is being left.
    wanted->OnTakeOverFromTwin(*shown);
    // Comes after the takeover, so the twin reads the old screen's state before that screen reacts
    // to being left.
    shown->OnBeforeDeactivateCanvas();
    shown->gameObject()->SetActive(false);
    wanted->gameObject()->SetActive(true);
    // Makes the twin the active screen, so taps and ad reports reach it, and the next frame finds
    // `wanted` equal to `shown` and does nothing.
    MarkShown(*wanted);
}

void GameManager::RegisterModalOverlay(IModalOverlay& overlay) {
    if (std::find(_modalOverlays.begin(), _modalOverlays.end(), &overlay) == _modalOverlays.end()) {
        _modalOverlays.push_back(&overlay);
    }
}

// Withdrawing an overlay that is not registered changes nothing.
void GameManager::UnregisterModalOverlay(const IModalOverlay& overlay) { std::erase(_modalOverlays, &overlay); }

IModalOverlay* GameManager::GetShownModalOverlay() const {
    IModalOverlay* highest = nullptr;
    for (IModalOverlay* overlay : _modalOverlays) {
        // The `>=` lets a later entry replace an equal one: with shown overlays on layers 2, 5 and
        // 5, the third is returned. Hidden overlays are passed over whatever their layer.
        if (overlay->IsModalOverlayShown() &&
            (highest == nullptr || overlay->GetModalOverlayLayer() >= highest->GetModalOverlayLayer())) {
            highest = overlay;
        }
    }
    return highest;
}

void GameManager::SwitchCanvas(GameCanvasType _type) { SwitchCanvas(_type, true); }

void GameManager::SwitchCanvas(GameCanvasType _type, bool callBeforeActivateMethod) {
    // Switching to the type already on screen goes through here as well: the screen is told it is
    // being left, hidden, and then shown anew.
    if (GameCanvasController* previous = _lastActiveCanvas.get()) {
        previous->OnBeforeDeactivateCanvas();
        previous->gameObject()->SetActive(false);
    }
    GameCanvasController* next = GetCanvas(_type);
    if (next == nullptr) {
        engine::Log::Warning("The desired canvas was not found : " + std::string(GameCanvasTypeName(_type)));
        return;
    }
    // True prepares the screen afresh. False brings it back as it was left, except when its twin
    // was shown more recently: with the twin last shown at 7 and this one at 4, the twin holds the
    // player's current state and hands it over first.
    if (callBeforeActivateMethod) {
        next->OnBeforeActivateCanvas();
    } else if (GameCanvasController* twin = GetTwinOf(*next); twin != nullptr && WasShownAfter(*twin, *next)) {
        // Back to a screen whose twin the player saw last: the window changed shape meanwhile.
        next->OnTakeOverFromTwin(*twin);
    }
    next->gameObject()->SetActive(true);
    MarkShown(*next);
}

template <class Call>
void GameManager::RouteToLevelCanvas(Call&& call) {
    // The cast gives null both when no screen has been shown and when the active one is not a
    // level. The report is then logged and dropped, not kept for a later level.
    auto* level = dynamic_cast<GameLevelCanvasController*>(_lastActiveCanvas.get());
    if (level == nullptr) {
        engine::Log::Info("Current active canvas is not of type GameLevelCanvasController");
        return;
    }
    call(*level);
}

void GameManager::OnCorrectAnswerPressed() {
    RouteToLevelCanvas([](GameLevelCanvasController& level) { level.OnCorrectAnswerPressed(); });
}

void GameManager::OnWrongAnswerPressed() {
    RouteToLevelCanvas([](GameLevelCanvasController& level) { level.OnWrongAnswerPressed(); });
}

void GameManager::OnIncrementScoreAnimationEnds() {
    RouteToLevelCanvas([](GameLevelCanvasController& level) { level.OnIncrementScoreAnimationEnds(); });
}

void GameManager::DisplayMessage(const std::string& message) {
    IMessageWindow* window = nullptr;
    // The wide layout falls back to the ordinary window when it has none of its own. With no
    // window at all the message is dropped silently.
    if (DisplayUtil::IsWideLayout() && _panelDisplayMessageWindow4LowAspectRatio != nullptr) {
        window = _panelDisplayMessageWindow4LowAspectRatio.get();
    } else {
        window = _panelDisplayMessageWindow.get();
    }
    if (window != nullptr) {
        window->DisplayMessage(message);
    }
}

IConsentPanel* GameManager::GetPanelConsentForOpenUrl() const {
    if (DisplayUtil::IsWideLayout() && _panelConsentForOpenUrl4LowAspectRatio != nullptr) {
        return _panelConsentForOpenUrl4LowAspectRatio.get();
    }
    return _panelConsentForOpenUrl.get();
}

void GameManager::DisplayConsentForOpenUrl(const std::string& urlDescription, const std::string& urlToOpen,
                                           IPanelConsentForOpenUrlCallbackHandler* handler) {
    // Without a panel nothing is shown and the handler gets no call from here, so a caller must
    // not count on an answer.
    if (IConsentPanel* panel = GetPanelConsentForOpenUrl()) {
        panel->DisplayPanel(urlDescription, urlToOpen, handler);
    }
}

engine::Coroutine GameManager::TakeScreenshot() {
    // The capture has to wait until the frame is completely drawn.
    co_await engine::WaitForEndOfFrame{};
    std::optional<engine::CapturedImage> image = engine::Screen::CaptureFrame();
    // All three are needed: a captured image, a clock to name the file and a writer to store it.
    // If one is missing, the coroutine ends without a file or a log line.
    if (!image || services.clock == nullptr || !services.writePng) {
        co_return;
    }
    const std::filesystem::path path =
        services.dataFolder / ("zelvoria_ss_" + std::to_string(services.clock->LocalTicksSinceYear1()) + ".png");
    engine::Log::Info("filePath: " + path.string());
    if (!services.writePng(*image, path)) {
        engine::Log::Error("Could not write the screenshot " + path.string());
    }
}

// Rewarded videos.

template <class Receiver, class Call>
void GameManager::RouteReward(rules::RewardedVideo video, Call&& call) {
    // The receiver is looked up when the report arrives, not when the video was requested. If the
    // player has moved to a screen without this interface, the report is only logged.
    auto* receiver = dynamic_cast<Receiver*>(_lastActiveCanvas.get());
    if (receiver == nullptr) {
        engine::Log::Info(rules::RouteOf(video).NotReceivingLine());
        return;
    }
    call(*receiver);
}

void GameManager::OnRewardEarned(rules::RewardedVideo video) {
    // Callers run this before routing, so the toast and the restarted countdown take effect even
    // when the active screen does not receive the reward.
    ShowToast(rules::RouteOf(video).earnedToast);
    _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = Cadence().AfterRewardEarned();
}

namespace {
void ShowPlacement(const engine::Ref<IAdPlacement>& placement) {
    // An unassigned placement turns the request into nothing, and no closed or failed report
    // follows from here.
    if (IAdPlacement* ad = placement.get()) {
        ad->ShowAd();
    }
}
} // namespace

void GameManager::ShowToast(const std::string& text) {
    if (IToastPresenter* toasts = _toastPresenter.get()) {
        toasts->ShowToast(text);
    }
}

// Only starts the video. The outcome comes back later, or at once, through the earned, closed and
// failed methods below; the other three rewarded videos follow the same pattern.
void GameManager::ShowRewardedAdContinueLevel() { ShowPlacement(googleRewardedAdContinueLevel); }

void GameManager::OnContiuneGameRewardEarned() {
    OnRewardEarned(rules::RewardedVideo::ContinueLevel);
    RouteReward<IContiuneGameRewardReceiver>(rules::RewardedVideo::ContinueLevel,
                                             [](IContiuneGameRewardReceiver& r) { r.OnContiuneGameRewardEarned(); });
}

void GameManager::OnContiuneGameRewardAdClosed() {
    // Closed and failed reports are passed on and nothing more: they show no toast and leave the
    // interstitial countdown alone.
    RouteReward<IContiuneGameRewardReceiver>(rules::RewardedVideo::ContinueLevel,
                                             [](IContiuneGameRewardReceiver& r) { r.OnContiuneGameRewardAdClosed(); });
}

void GameManager::OnContiuneGameRewardAdFailed(const std::string& message) {
    RouteReward<IContiuneGameRewardReceiver>(rules::RewardedVideo::ContinueLevel, [&](IContiuneGameRewardReceiver& r) {
        r.OnContiuneGameRewardAdFailed(message);
    });
}

void GameManager::ShowRewardedAdExtraLife() { ShowPlacement(googleRewardedAdExtraLife); }

void GameManager::OnExtraLifeRewardEarned() {
    OnRewardEarned(rules::RewardedVideo::ExtraLife);
    RouteReward<IExtraLifeRewardReceiver>(rules::RewardedVideo::ExtraLife,
                                          [](IExtraLifeRewardReceiver& r) { r.OnExtraLifeRewardEarned(); });
}

void GameManager::OnExtraLifeRewardAdClosed() {
    RouteReward<IExtraLifeRewardReceiver>(rules::RewardedVideo::ExtraLife,
                                          [](IExtraLifeRewardReceiver& r) { r.OnExtraLifeRewardAdClosed(); });
}

void GameManager::OnExtraLifeRewardAdFailed(const std::string& message) {
    RouteReward<IExtraLifeRewardReceiver>(rules::RewardedVideo::ExtraLife,
                                          [&](IExtraLifeRewardReceiver& r) { r.OnExtraLifeRewardAdFailed(message); });
}

void GameManager::ShowRewardedAdRemoveAdsFor24Hours() { ShowPlacement(googleRewardedAdRemoveAdsFor24Hours); }

void GameManager::OnRemoveAdsFor24HoursRewardEarned() {
    // The ad-free timer is not armed here. That takes a separate call to
    // OnRemoveAdsFor24HoursStarts once the period has been stored.
    OnRewardEarned(rules::RewardedVideo::RemoveAdsFor24Hours);
    RouteReward<IRemoveAdsFor24HoursRewardReceiver>(
        rules::RewardedVideo::RemoveAdsFor24Hours,
        [](IRemoveAdsFor24HoursRewardReceiver& r) { r.OnRemoveAdsFor24HoursRewardEarned(); });
}

void GameManager::OnRemoveAdsFor24HoursRewardAdClosed() {
    RouteReward<IRemoveAdsFor24HoursRewardReceiver>(
        rules::RewardedVideo::RemoveAdsFor24Hours,
        [](IRemoveAdsFor24HoursRewardReceiver& r) { r.OnRemoveAdsFor24HoursRewardAdClosed(); });
}

void GameManager::OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message) {
    RouteReward<IRemoveAdsFor24HoursRewardReceiver>(
        rules::RewardedVideo::RemoveAdsFor24Hours,
        [&](IRemoveAdsFor24HoursRewardReceiver& r) { r.OnRemoveAdsFor24HoursRewardAdFailed(message); });
}

void GameManager::ShowRewardedAdShowTargetToFind() { ShowPlacement(googleRewardedAdShowTargetToFind); }

void GameManager::OnShowTargetToFindRewardEarned() {
    OnRewardEarned(rules::RewardedVideo::ShowTargetToFind);
    RouteReward<IShowTargetToFindRewardReceiver>(
        rules::RewardedVideo::ShowTargetToFind,
        [](IShowTargetToFindRewardReceiver& r) { r.OnShowTargetToFindRewardEarned(); });
}

void GameManager::OnShowTargetToFindRewardAdClosed() {
    RouteReward<IShowTargetToFindRewardReceiver>(
        rules::RewardedVideo::ShowTargetToFind,
        [](IShowTargetToFindRewardReceiver& r) { r.OnShowTargetToFindRewardAdClosed(); });
}

void GameManager::OnShowTargetToFindRewardAdFailed(const std::string& message) {
    RouteReward<IShowTargetToFindRewardReceiver>(
        rules::RewardedVideo::ShowTargetToFind,
        [&](IShowTargetToFindRewardReceiver& r) { r.OnShowTargetToFindRewardAdFailed(message); });
}

// Interstitial cadence.

bool GameManager::IsItTimeToShowInterstitialAdGamePlayedXTimes() {
    // Not a plain query: every call counts one finished board and stores the new remainder. Call
    // it once per board, since asking twice would bring the next ad closer.
    const rules::InterstitialCadence::Turn turn = Cadence().CountFinishedBoard(
        _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes, GameDataManager::IsInterstitialAdsRemoved());
    _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = turn.remaining;
    return turn.due;
}

void GameManager::ShowInterstitialAdPlayedXTimes() {
    if (IAdPlacement* ad = googleInterstitialAdPlayedXTimes.get()) {
        // Set before ShowAd, because a placement can report at once. OnResumeInterstitialAd may
        // then run inside that call and adjust the countdown, and a reset afterwards would
        // overwrite its result. Without a placement the countdown stays as it was.
        _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = Cadence().AfterInterstitialShown();
        ad->ShowAd();
    }
}

void GameManager::OnResumeInterstitialAd(bool adShown) {
    auto* level = dynamic_cast<GameLevelCanvasController*>(_lastActiveCanvas.get());
    if (level == nullptr) {
        engine::Log::Info("Current active canvas is not of type GameLevelCanvasController");
        return;
    }
    // Updated before the level resumes, so whatever the level asks about the cadence sees the new
    // countdown. When no level is active, the countdown is left unchanged too.
    _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes =
        Cadence().AfterResume(_remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes, adShown);
    level->OnResumeGameAfterInterstitialAd();
}

void GameManager::ResetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes() {
    _remainingGamePlayedCounterForInterstitialAdGamePlayedXTimes = Cadence().AfterInterstitialShown();
}

rules::InterstitialCadence GameManager::Cadence() const {
    // Built from the two fields at each call, so a changed value applies from the next call on.
    // The running countdown is kept in the manager and not in this object.
    return {_showInterstitialAdAfterGamePlayedXTimesInitialValue, _showInterstitialAdAfterGamePlayedXTimesPeriod};
}

// Remove ads for 24 hours.

void GameManager::OnRemoveAdsFor24HoursStarts() {
    // With all ads removed anyway, a stored 24-hour period has no use: it is cleared and no timer
    // is started.
    if (GameDataManager::IsAllAdsRemoved()) {
        GameDataManager::ResetRemoveAdsFor24Hours();
        return;
    }
    if (!GameDataManager::IsAllAdsRemovedFor24Hours()) {
        return;
    }
    const platform::LocalDateTime end = GameDataManager::GetRemoveAdsFor24HoursEndTime();
    const platform::LocalDateTime now =
        services.clock != nullptr ? services.clock->Now() : platform::LocalDateTime::Earliest();
    if (const std::optional<double> remaining = rules::SecondsUntilRemoveAdsFor24HoursEnds(now, end)) {
        // Drops a timer from an earlier call, so one at most is pending. A leftover one would fire
        // at the old end time and clear a newer period too early.
        CancelInvoke(&GameManager::OnRemoveAdsFor24HoursEnds);
        Invoke(&GameManager::OnRemoveAdsFor24HoursEnds, static_cast<float>(*remaining));
    } else {
        // No remaining time means the period is already over, for example because it ran out
        // between two sessions, so it is ended now without a timer.
        OnRemoveAdsFor24HoursEnds();
    }
}

void GameManager::OnRemoveAdsFor24HoursEnds() {
    engine::Log::Info("OnRemoveAdsFor24HoursEnds");
    GameDataManager::ResetRemoveAdsFor24Hours();
}

// Answer sounds.

std::optional<std::string> GameManager::PlayFindOddSucceedSound() { return PlayAnswerSound(true); }

std::optional<std::string> GameManager::PlayFindOddFailedSound() { return PlayAnswerSound(false); }

std::optional<std::string> GameManager::PlayAnswerSound(bool succeeded) {
    const GameConfiguration* configuration = gameConfiguration.get();
    if (configuration == nullptr) {
        return std::nullopt;
    }
    // A negative index turns into a huge unsigned value and fails the size test below, which leads
    // to the general sounds.
    const auto levelIndex = static_cast<std::size_t>(GameDataManager::GetLevelIndex());
    const auto subIndex = static_cast<std::size_t>(GameDataManager::GetLevelSubIndex());
    if (levelIndex < configuration->puzzleLevels.size()) {
        // The configuration names its levels by their gameplay type; the manager sees their assets.
        if (const auto* level =
                dynamic_cast<const ILevelAssets*>(configuration->puzzleLevels[levelIndex].GetObject())) {
            const SoundClip* custom = level->CustomAnswerSound(subIndex, succeeded);
            if (custom != nullptr && !custom->empty()) {
                AudioManager::Play(*custom);
                return *custom;
            }
        }
    }
    // Reached only when the level offers no sound of its own for this outcome.
    const std::vector<SoundClip>& sounds =
        succeeded ? configuration->findOddSucceedSounds : configuration->findOddFailedSounds;
    // A list whose entries are all empty could never yield a sound: it counts as empty.
    bool anyNamed = false;
    for (const SoundClip& sound : sounds) {
        anyNamed = anyNamed || !sound.empty();
    }
    if (!anyNamed) {
        return std::nullopt;
    }
    const auto n = static_cast<int>(sounds.size());
    int index = 0;
    // Empty entries are drawn again, not skipped to a neighbour, so they do not favour the sound
    // after them: in {"", "a", "b"}, index 0 repeats the draw while 1 and 2 are accepted. The
    // check above guarantees a named entry, without which the loop could not end.
    do {
        index = rules::IndexOfDraw(engine::Random::value(), n);
    } while (sounds[static_cast<std::size_t>(index)].empty());
    const SoundClip& chosen = sounds[static_cast<std::size_t>(index)];
    AudioManager::Play(chosen);
    return chosen;
}

void GameManager::UpdateLastAssetsLoadedLevel(ILevelAssets* puzzleLevel) {
    ILevelAssets* previous = _lastAssetsLoadedLevel.get();
    // Levels are compared by id and not by address, so loading the same level again keeps its
    // assets. Only a change to a different level releases the earlier one's; a null argument just
    // clears the reference without releasing anything here.
    if (previous != nullptr && puzzleLevel != nullptr && previous->LevelId() != puzzleLevel->LevelId()) {
        previous->ReleaseLevelAssets();
    }
    _lastAssetsLoadedLevel = puzzleLevel;
}

} // namespace zelvoria
