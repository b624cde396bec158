#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Vector3.h"
#include "gameplay/level/ILevelLoadingProgress.h"
#include "shell/IModalOverlay.h"

namespace zelvoria {

class ImageAnimatedGif;
class PuzzleLevel;
class ShortV2GameController;

// Covers the level screen while a level's pictures load: a progress bar with a figure riding it
// and a "Level Loading" text with cycling dots. The bar never completes sooner than the minimum
// time; when it does, the panel hides and the level screen starts the level.
//
// Its component sits on an object that stays active while the level screen is still hidden (the
// load starts just before the screen is shown), and only levelLoadingPanel is shown and hidden.
//
// A level that never finishes loading (a picture missing from the resources) would keep the
// player waiting for ever: after _loadingTimeOut seconds the panel offers a way back to the main
// menu. While the panel is up the back key is its own: it takes that way back once it is offered,
// and does nothing before.
class PanelLevelLoading : public engine::Component, public ILevelLoadingProgress, public IModalOverlay {
public:
    engine::Ref<engine::Text> textLevelLoading;
    engine::Ref<engine::GameObject> levelLoadingPanel;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<ImageAnimatedGif> imageProgressAnimatedGif;         // may be empty
    engine::Ref<engine::GameObject> imageProgressAnimatedGifTarget; // may be empty
    float minimumDesiredTime4Loading = 1.0f;
    float _loadingTimeOut = 20.0f;
    engine::Ref<engine::GameObject> _buttonBackToMainMenu; // shown after the time-out; may be empty

    PanelLevelLoading() = default;
    PanelLevelLoading(const PanelLevelLoading&) = default;

    void LoadLevel(ShortV2GameController* gameController, PuzzleLevel* level);
    void SetProggress(std::int32_t current, std::int32_t all) override;
    // One step of the dots; schedules the next until the load is completed.
    void UpdateTextLevelLoading();
    void AdjustBGColor();
    void CompleteLoadingLevelProgress();
    void UpdateImageProgressAnimatedGif();
    // Every frame of a load: the clock's share of the bar, and the time-out.
    void Update() override;
    [[nodiscard]] double SecondsUntilOwnWork() const override { return IsLoading() ? 0 : kNoOwnWork; }
    // The way back offered after the time-out: gives up the load and shows the main menu.
    void OnBackToMainMenuClicked();

    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] bool IsModalOverlayShown() const override;
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::LoadingPanel; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return levelLoadingPanel.get(); }
    void OnModalOverlayBackPressed() override;

    [[nodiscard]] bool IsLoading() const { return _progressStarted && !_progressCompleted; }
    // The level of the load under way or last made, or none.
    [[nodiscard]] PuzzleLevel* GetLevelToLoad() const;
    [[nodiscard]] float GetTimePassedWhileLoading() const { return _timePassedWhileLoading; }
    [[nodiscard]] float GetProgress() const;

private:
    engine::Coroutine LoadLevelRoutine();
    void SetBar(float value);

    engine::Ref<ShortV2GameController> _gameController;
    engine::Ref<PuzzleLevel> _levelToLoad;
    float _timePassedWhileLoading = 0;
    bool _progressStarted = false;
    bool _progressCompleted = false;
    bool _progressToCompleteInMinimumDesiredTime = false;
    float _lastAutoSetProgressValue = 0;
    engine::Vector3 imageProgressAnimatedGifOrjPosition;
    bool imageProgressAnimatedGifOrjPositionInitialized = false;
    std::int32_t _textLevelLoadingUpdateCounter = 0;
    float _textLevelLoadingUpdatePeriod = 0.5f;
    engine::CoroutineHandle _loadLevelRoutine;
};

} // namespace zelvoria
