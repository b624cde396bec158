/*
 * Drives a level load from the first frame of the bar to the hand-over to the game controller.
 * LoadLevel resets the state and starts LoadLevelRoutine, which asks the level for its assets and
 * polls once a frame until they are in. Update meanwhile adds up the time; once the assets are in,
 * it fills the rest of the bar up to the minimum time, unless that has already passed and the
 * routine completes the load itself. Both ways end in CompleteLoadingLevelProgress, while
 * OnBackToMainMenuClicked abandons the load. The slider's value is the one record of progress, and
 * the riding figure is placed from it.
 */
#include "gameplay/panels/PanelLevelLoading.h"

#include "engine/Translation.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/MenuSoundsConfiguration.h"
#include "shell/configuration/ScreenColorsConfiguration.h"

namespace zelvoria {

void PanelLevelLoading::LoadLevel(ShortV2GameController* gameController, PuzzleLevel* level) {
    SetBar(0);
    _timePassedWhileLoading = 0;
    _progressToCompleteInMinimumDesiredTime = false;
    _progressStarted = true;
    _progressCompleted = false;
    _levelToLoad = level;
    _gameController = gameController;
    if (engine::GameObject* panel = levelLoadingPanel.get()) {
        panel->SetActive(true);
    }
    if (engine::GameObject* back = _buttonBackToMainMenu.get()) {
        back->SetActive(false);
    }
    _textLevelLoadingUpdateCounter = 0;
    // A step may still be waiting from an earlier load; left in place, it would run beside the new
    // chain and the dots would cycle twice as fast.
    CancelInvoke(&PanelLevelLoading::UpdateTextLevelLoading);
    UpdateTextLevelLoading();
    UpdateImageProgressAnimatedGif();
    AdjustBGColor();
    // The routine of an earlier load must not live on, or it could complete the new load at the
    // wrong moment.
    if (_loadLevelRoutine.IsValid()) {
        StopCoroutine(_loadLevelRoutine);
    }
    // Started last, because the routine works from the level and flags set above.
    _loadLevelRoutine = StartCoroutine(LoadLevelRoutine());
}

void PanelLevelLoading::SetProggress(std::int32_t current, std::int32_t all) {
    // Guards both divisions below: with nothing to count or no minimum time, the bar is simply
    // full.
    if (all <= 0 || minimumDesiredTime4Loading <= 0) {
        SetBar(1);
    } else {
        // The smaller share wins, so quick loading cannot outrun the clock: with 3 of 4 pictures
        // in after 0.5 s of a 1 s minimum, the bar shows 0.5 and not 0.75.
        SetBar(std::min(static_cast<float>(current) / static_cast<float>(all),
                        _timePassedWhileLoading / minimumDesiredTime4Loading));
    }
    UpdateImageProgressAnimatedGif();
}

void PanelLevelLoading::UpdateTextLevelLoading() {
    if (_progressCompleted) {
        return;
    }
    static constexpr const char* kTexts[] = {N_("Level Loading "), N_("Level Loading ."), N_("Level Loading .."),
                                             N_("Level Loading ...")};
    if (engine::Text* text = textLevelLoading.get()) {
        // The counter only grows and the remainder picks the text: count 5 gives index 1, a single
        // dot. At the default 0.5 s period a full cycle takes 2 s.
        text->text = kTexts[_textLevelLoadingUpdateCounter % 4];
    }
    ++_textLevelLoadingUpdateCounter;
    Invoke(&PanelLevelLoading::UpdateTextLevelLoading, _textLevelLoadingUpdatePeriod);
}

void PanelLevelLoading::AdjustBGColor() {
    const ShortV2GameController* controller = _gameController.get();
    engine::GameObject* panel = levelLoadingPanel.get();
    if (controller == nullptr || panel == nullptr) {
        return;
    }
    auto* image = panel->GetComponent<engine::Image>();
    const auto* configuration = ConfigurationPart<ScreenColorsConfiguration>(controller->gameConfiguration);
    if (image == nullptr || configuration == nullptr) {
        return;
    }
    // Dark mode wins over the controller's custom colour, which replaces only the light
    // background.
    if (GameDataManager::IsDarkMode()) {
        image->color = configuration->darkModeOnMainBGColor;
    } else if (controller->useCustomdarkModeOffBGColor) {
        image->color = controller->darkModeOffCustomBGColor;
    } else {
        image->color = configuration->darkModeOffMainBGColor;
    }
}

engine::Coroutine PanelLevelLoading::LoadLevelRoutine() {
    PuzzleLevel* level = _levelToLoad.get();
    if (level == nullptr) {
        co_return;
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UpdateLastAssetsLoadedLevel(level);
    }
    level->LoadLevelAssets(this);
    while (!level->IsLevelAssetsLoaded()) {
        co_await engine::NextFrame{};
        // Fetched again after the wait, since the level may have gone during that frame and the
        // old pointer would dangle. If it has, the routine ends without completing the load, and
        // Update goes on to offer the way back after the time-out.
        level = _levelToLoad.get();
        if (level == nullptr) {
            co_return;
        }
    }
    if (_timePassedWhileLoading > minimumDesiredTime4Loading) {
        CompleteLoadingLevelProgress();
    } else {
        // The assets came early: the bar's present value is kept as the base from which Update
        // fills the rest.
        _lastAutoSetProgressValue = GetProgress();
        _progressToCompleteInMinimumDesiredTime = true;
    }
}

void PanelLevelLoading::Update() {
    if (!_progressStarted || _progressCompleted) {
        return;
    }
    _timePassedWhileLoading += engine::Time::deltaTime();
    if (_progressToCompleteInMinimumDesiredTime) {
        if (_timePassedWhileLoading >= minimumDesiredTime4Loading) {
            CompleteLoadingLevelProgress();
            return;
        }
        const float v = _lastAutoSetProgressValue;
        // Time counts from the start of the load, so the bar reaches exactly 1 at the minimum time
        // whatever the base. From a base of 0.4 with a 1 s minimum, 0.75 s gives 0.4 + 0.75 × 0.6
        // = 0.85.
        SetBar(v + _timePassedWhileLoading * (1 - v) / minimumDesiredTime4Loading);
        UpdateImageProgressAnimatedGif();
        return;
    }
    if (_timePassedWhileLoading >= _loadingTimeOut) {
        // The check for a hidden button limits the warning to one per load, as LoadLevel hides the
        // button again.
        if (engine::GameObject* back = _buttonBackToMainMenu.get(); back != nullptr && !back->activeSelf()) {
            engine::Log::Warning("The level's pictures did not load in time; offering the way back to the main menu");
            back->SetActive(true);
        }
    }
}

void PanelLevelLoading::CompleteLoadingLevelProgress() {
    // Set before anything else: it stops further work in Update and makes a dots step still
    // waiting return without scheduling another.
    _progressCompleted = true;
    SetBar(1);
    UpdateImageProgressAnimatedGif();
    if (engine::GameObject* panel = levelLoadingPanel.get()) {
        panel->SetActive(false);
    }
    // The controller is told last, when the bar is full and the panel already hidden.
    if (ShortV2GameController* controller = _gameController.get()) {
        controller->OnLevelAssetsLoaded();
    }
}

void PanelLevelLoading::OnBackToMainMenuClicked() {
    // The load is given up: a later visit of the level screen starts it again.
    _progressStarted = false;
    _progressToCompleteInMinimumDesiredTime = false;
    CancelInvoke(&PanelLevelLoading::UpdateTextLevelLoading);
    // Clearing the flags silences Update but not the routine, which would otherwise complete the
    // load later and start the level behind the main menu.
    if (_loadLevelRoutine.IsValid()) {
        StopCoroutine(_loadLevelRoutine);
        _loadLevelRoutine = {};
    }
    if (engine::GameObject* back = _buttonBackToMainMenu.get()) {
        back->SetActive(false);
    }
    if (engine::GameObject* panel = levelLoadingPanel.get()) {
        panel->SetActive(false);
    }
    if (const ShortV2GameController* controller = _gameController.get()) {
        if (const auto* configuration = ConfigurationPart<MenuSoundsConfiguration>(controller->gameConfiguration);
            configuration != nullptr && !configuration->buttonBackClickedSound.empty()) {
            AudioManager::Play(configuration->buttonBackClickedSound);
        }
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

void PanelLevelLoading::Awake() {
    // Paired with OnDestroy: the manager is handed this very object, so the registration has to
    // end with it.
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void PanelLevelLoading::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

bool PanelLevelLoading::IsModalOverlayShown() const {
    const engine::GameObject* panel = levelLoadingPanel.get();
    return panel != nullptr && panel->IsActiveInHierarchy();
}

void PanelLevelLoading::OnModalOverlayBackPressed() {
    if (const engine::GameObject* back = _buttonBackToMainMenu.get(); back != nullptr && back->IsActiveInHierarchy()) {
        OnBackToMainMenuClicked();
    }
}

void PanelLevelLoading::UpdateImageProgressAnimatedGif() {
    ImageAnimatedGif* figure = imageProgressAnimatedGif.get();
    if (figure == nullptr) {
        return;
    }
    engine::RectTransform* figureTransform = figure->transform();
    // Taken once, before the figure is first moved. Taken again on a later load, it would be
    // wherever the last run left the figure, and the path would shrink.
    if (!imageProgressAnimatedGifOrjPositionInitialized) {
        imageProgressAnimatedGifOrjPosition = figureTransform->position();
        imageProgressAnimatedGifOrjPositionInitialized = true;
    }
    const engine::GameObject* target = imageProgressAnimatedGifTarget.get();
    if (target == nullptr) {
        return;
    }
    const float zeroX = imageProgressAnimatedGifOrjPosition.x;
    // Interpolates between the starting x and the target's x: from 100 to 500, a progress of 0.25
    // gives 200. Both are read as world positions, and y and z stay as they are.
    const float x = GetProgress() * (target->transform()->position().x - zeroX) + zeroX;
    const engine::Vector3 now = figureTransform->position();
    figureTransform->SetPosition({x, now.y, now.z});
}

float PanelLevelLoading::GetProgress() const {
    const engine::Slider* slider = progressSlider.get();
    // Without a slider the progress reads 0 throughout, so the figure stays at its start while the
    // load itself still completes.
    return slider != nullptr ? slider->value() : 0.0f;
}

void PanelLevelLoading::SetBar(float value) {
    if (engine::Slider* slider = progressSlider.get()) {
        slider->SetValue(value);
    }
}

PuzzleLevel* PanelLevelLoading::GetLevelToLoad() const { return _levelToLoad.get(); }

} // namespace zelvoria
