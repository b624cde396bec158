/*
 * Carries the level screen from being shown to a board ready for play, and through pause and hint.
 * Activation prepares the screen, makes sure of the level's pictures and ends in
 * OnLevelAssetsLoaded, which starts a board through OnStartLevel and then shows the banner. A play
 * mode run takes the same path but skips the pictures and supplies its own board data, so _modeRun
 * is tested wherever levels and runs differ. Pause and hint both engage the game manager's lock,
 * and whichever way they end has to release it, or play stays frozen.
 */
#include "gameplay/ShortV2GameController.h"

#include "engine/Translation.h"

#include <string>

#include "ads/GoogleAd.h"
#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "gameplay/GameplaySounds.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "gameplay/score/ScoreManager.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

// Defaulted here, where the classes the header only forward-declares are complete types.
ShortV2GameController::~ShortV2GameController() = default;

// Activation.

void ShortV2GameController::OnBeforeActivateCanvas() {
    PlayBackgroundMusicPlaylist(true);
    ScoreManager::SetGameUI(this);
    const GameConfiguration* configuration = gameConfiguration.get();
    // The fill is measured on the first showing only, before OnStartLevel sets the bar's amount
    // for the first time. That size stands for full time; measured on a later showing, it could be
    // that of a bar partly run down.
    if (!_onBeforeActivateCanvasCalledBefore && panelTimeBar != nullptr) {
        if (engine::Image* fill = imageTimeBarFill.get()) {
            const engine::Vector2 size = fill->transform()->RectSize();
            _fillRectSizeDeltaOrjX = size.x;
            _fillRectSizeDeltaOrjY = size.y;
            _fillAreaSizeAtCapture = fill->transform()->ParentSize();
        }
        ColourTimeBar();
    }
    // OnStartLevel closes this panel too, but loading the pictures can come in between, and the
    // panel of an earlier board must not stay up meanwhile.
    if (PanelTimeIsUp* panel = panelTimeIsUp.get()) {
        panel->gameObject()->SetActive(false);
    }
    if (engine::Text* caption = _buttonShowTargetToFindText.get(); caption != nullptr && configuration != nullptr) {
        caption->text = std::to_string(configuration->showTargetToFindDiamondPrice) + "x";
    }
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->ClosePanel();
    }
    // Taken before OnStartLevel first recolours the background, and kept from then on: by the next
    // showing the image may carry a dark mode or level colour. It stays unset when the panel has
    // no image.
    if (!_gamePanelSceneColor) {
        if (engine::GameObject* panel = _gamePanel.get()) {
            if (const auto* background = panel->GetComponent<engine::Image>()) {
                _gamePanelSceneColor = background->color;
            }
        }
    }
    _onBeforeActivateCanvasCalledBefore = true;

    if (_modeRun) {
        // The run's boards are made while playing: there are no level pictures to load.
        OnLevelAssetsLoaded();
        return;
    }
    // An index outside the configured levels ends the activation here: no board is started and no
    // banner shown.
    PuzzleLevel* level = GetCurrentPuzzleLevel();
    if (level == nullptr) {
        engine::Log::Error("The level index " + std::to_string(GameDataManager::GetLevelIndex()) +
                           " names no level of the configuration");
        return;
    }
    // Pictures already loaded start the board at once. Otherwise the loading panel takes over with
    // this screen and the level in hand, and no board is started from here.
    if (level->IsLevelAssetsLoaded()) {
        OnLevelAssetsLoaded();
    } else if (PanelLevelLoading* loading = panelLevelLoading.get()) {
        loading->LoadLevel(this, level);
    } else {
        // Without a loading panel the pictures load in the background and the board starts now.
        engine::Log::Warning("The level screen has no loading panel");
        if (GameManager* manager = GameManager::GetInstance()) {
            manager->UpdateLastAssetsLoadedLevel(level);
        }
        level->LoadLevelAssets(nullptr);
        OnLevelAssetsLoaded();
    }
}

void ShortV2GameController::OnLevelAssetsLoaded() {
    OnStartLevel();
    if (GoogleAd* banner = googleBannerAd.get()) {
        banner->ShowAd();
    }
}

void ShortV2GameController::OnBeforeDeactivateCanvas() {
    if (GoogleAd* banner = googleBannerAd.get()) {
        banner->HideAd();
    }
    // The tiles' markers keep their frames from board to board; no board is played from here on.
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        const PuzzleOddObject* odd = configuration->puzzleOddObjectTemplate.get();
        const PuzzleNotOddObject* same = configuration->puzzleNotOddObjectTemplate.get();
        // A template or its marker may be unset; such entries are null in the list and passed over
        // in the loop.
        for (const engine::GameObject* marker : {odd != nullptr ? odd->_imageMarker.get() : nullptr,
                                                 same != nullptr ? same->_imageMarker.get() : nullptr}) {
            const auto* player = marker != nullptr ? marker->GetComponent<ImageAnimatedGif>() : nullptr;
            if (player != nullptr && player->_framesKeeper) {
                player->_framesKeeper->Clear();
            }
        }
    }
}

// A new board.

void ShortV2GameController::OnStartLevel() {
    // The run's board has to be taken first, because GetCurrentPuzzleLevelData hands out
    // _modeBoardData for the rest of the start. A board without a sprite for its same tiles means
    // there is nothing to play: the run is finished before any sound or timer is started.
    if (_modeRun) {
        TakeModeBoard();
        if (_modeBoardData.puzzleSameObjectSprite == nullptr) {
            FinishModeRun();
            return;
        }
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    // The ticking sound is started here only when no single tick sound is configured, so the two
    // do not sound together.
    if (configuration != nullptr && configuration->timeSingleTickSound.empty()) {
        PlaySoundIfSet(configuration->timeTickSound);
    }
    PreparePuzzleLevel();
    UpdateTimeBarFillAmount(1);
    const bool darkMode = GameDataManager::IsDarkMode();
    if (engine::Text* title = textLevel.get()) {
        title->gameObject()->SetActive(true);
        if (configuration != nullptr) {
            title->color =
                darkMode ? configuration->darkModeOnImageTimeBarBGColor : configuration->darkModeOffImageTimeBarBGColor;
        }
        // Indexes and the count of played boards start at 0 and are shown from 1: level index 2
        // with sub-index 0 reads "Level 3/1", and a run with 4 boards played shows board 5. The
        // inner Fill puts in the first number, the outer one the second.
        if (!_modeRun) {
            title->text = engine::Fill(engine::Fill(engine::Tr("Level {level}/{board}"), "level",
                                                    std::to_string(GameDataManager::GetLevelIndex() + 1)),
                                       "board", std::to_string(GameDataManager::GetLevelSubIndex() + 1));
        } else if (_modeRun->Mode() == PlayMode::Endless) {
            title->text =
                engine::Fill(engine::Tr("Endless {board}"), "board", std::to_string(_modeRun->BoardsPlayed() + 1));
        } else {
            title->text = engine::Fill(engine::Fill(engine::Tr("Daily {board}/{boards}"), "board",
                                                    std::to_string(_modeRun->BoardsPlayed() + 1)),
                                       "boards", std::to_string(kDailyBoardCount));
        }
    }
    if (PanelTimeIsUp* panel = panelTimeIsUp.get()) {
        panel->gameObject()->SetActive(false);
    }
    // Read after PreparePuzzleLevel, since _relaxed holds the mode as it was when the board was
    // prepared. A relaxed board has no countdown and so no bar.
    if (engine::GameObject* bar = panelTimeBar.get()) {
        bar->SetActive(!_relaxed);
    }
    if (engine::GameObject* panel = _gamePanel.get()) {
        if (auto* background = panel->GetComponent<engine::Image>()) {
            const PuzzleLevel* level = GetCurrentPuzzleLevel();
            const PuzzleLevelData* data = GetCurrentPuzzleLevelData();
            // The first match wins: dark mode, then the board's own colour, then the level's, then
            // the scene's. Dark mode therefore overrides custom colours.
            if (darkMode && configuration != nullptr) {
                background->color = configuration->darkModeOnGameBGColor;
            } else if (data != nullptr && data->useCustomBackgroundColor) {
                background->color = data->customBackgroundColor;
            } else if (level != nullptr && level->useCustomBackgroundColor) {
                background->color = level->customBackgroundColor;
            } else if (_gamePanelSceneColor) {
                // Back to the scene's own colour, so that a board after dark mode was switched
                // off is not left on the dark background of an earlier one.
                background->color = *_gamePanelSceneColor;
            }
        }
    }
    ShowCounters();
}

void ShortV2GameController::ShowCounters() {
    const auto show = [](const engine::Ref<engine::Text>& label, std::int32_t value) {
        if (engine::Text* text = label.get()) {
            text->gameObject()->SetActive(true);
            text->text = std::to_string(value);
        }
    };
    show(textDiamond, GameDataManager::GetDiamond());
    show(textStar, GameDataManager::GetStar());
    // Lives count in the levels and in an endless run. The heart is set both ways each time, so it
    // comes back after a daily challenge has hidden it.
    const bool lives = !_modeRun || _modeRun->Mode() == PlayMode::Endless;
    if (ImageAnimatedGif* heart = imageLife.get()) {
        heart->gameObject()->SetActive(lives);
    }
    if (!_modeRun) {
        show(textScore, GameDataManager::GetScore());
        show(textLife, GameDataManager::GetLife());
        return;
    }
    // A run counts its own score and lives; a daily challenge has no lives to show.
    show(textScore, _modeRun->Score());
    show(textLife, _modeRun->Lives());
    // Has to follow the call above, because show() switches the label on whatever the mode.
    if (engine::Text* life = textLife.get()) {
        life->gameObject()->SetActive(lives);
    }
}

void ShortV2GameController::ColourTimeBar() {
    const GameConfiguration* configuration = gameConfiguration.get();
    // Without a configuration the bar keeps the colours the scene gave it.
    if (configuration == nullptr) {
        return;
    }
    const bool darkMode = GameDataManager::IsDarkMode();
    if (engine::Image* background = imageTimeBarBG.get()) {
        background->color =
            darkMode ? configuration->darkModeOnImageTimeBarBGColor : configuration->darkModeOffImageTimeBarBGColor;
    }
    if (engine::Image* fill = imageTimeBarFill.get()) {
        fill->color =
            darkMode ? configuration->darkModeOnImageTimeBarFillColor : configuration->darkModeOffImageTimeBarFillColor;
    }
}

// Pause, back key and hint.

void ShortV2GameController::OnPauseGameClicked() {
    GameManager* manager = GameManager::GetInstance();
    // The lock also covers an open hint and a game already paused, so a second press cannot run
    // OnPauseGame again and toggle the sounds back on.
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PlaySoundIfSet(configuration->buttonClickedSound);
    }
    OnPauseGame();
    manager->SwitchCanvas(GameCanvasType::GamePausedMenu);
}

void ShortV2GameController::OnPauseGame() {
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PauseSoundIfSet(configuration->timeTickSound);
        PauseSoundIfSet(configuration->countDownSound);
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->LockGame();
    }
    // A paused game may be left for good (the app closed, the phone out of power): what the
    // player has is on disk before the pause shows.
    GameDataManager::Flush();
}

// Undoes OnPauseGame with the same sound calls, because pausing a paused sound resumes it. The two
// methods must therefore alternate: pausing twice in a row would set the sounds going again.
void ShortV2GameController::OnResumeGame() {
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PauseSoundIfSet(configuration->timeTickSound);
        PauseSoundIfSet(configuration->countDownSound);
    }
    if (GoogleAd* banner = googleBannerAd.get()) {
        banner->ShowAd();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnlockGame();
    }
}

// Back first closes an open hint, with the same steps as its close button but without the click
// sound. Only with no hint showing does it act as the pause button, including that button's check
// of the lock.
void ShortV2GameController::OnBackButtonPressed() {
    PanelShowTargetToFind* hint = _panelShowTargetToFind.get();
    if (hint != nullptr && hint->IsPanelDisplaying()) {
        hint->ClosePanel();
        SetBoardShown(true);
        if (GameManager* manager = GameManager::GetInstance()) {
            manager->UnlockGame();
        }
        return;
    }
    OnPauseGameClicked();
}

void ShortV2GameController::OnShowTargetToFindClicked() {
    GameManager* manager = GameManager::GetInstance();
    PanelShowTargetToFind* hint = _panelShowTargetToFind.get();
    if (manager == nullptr || manager->IsGameLocked() || hint == nullptr) {
        return;
    }
    // The lock stops the countdown and the taps while the hint is up, and the board is hidden
    // behind it. Both are undone together, by the close button or the back key.
    manager->LockGame();
    SetBoardShown(false);
    // Read from the odd tile itself, so the hint shows the picture on this very board. With no odd
    // tile or no image on it, the panel is still opened, with a null sprite.
    engine::SpritePtr target;
    if (const PuzzleOddObject* odd = _puzzleOddObject.get()) {
        if (const auto* image = odd->GetComponent<engine::Image>()) {
            target = image->sprite;
        }
    }
    hint->ShowTargetObject(target);
}

void ShortV2GameController::OnShowTargetToFindCloseClicked() {
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PlaySoundIfSet(configuration->buttonBackClickedSound);
    }
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->ClosePanel();
    }
    SetBoardShown(true);
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnlockGame();
    }
}

// The screen is the receiver of the hint's reward ad; this and the next two methods pass the
// outcome on to the panel, and do nothing when there is none.
void ShortV2GameController::OnShowTargetToFindRewardEarned() {
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->OnShowTargetToFindRewardEarned();
    }
}

void ShortV2GameController::OnShowTargetToFindRewardAdClosed() {
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->OnShowTargetToFindRewardAdClosed();
    }
}

void ShortV2GameController::OnShowTargetToFindRewardAdFailed(const std::string& message) {
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->OnShowTargetToFindRewardAdFailed(message);
    }
}

// Only switches the board object on or off: its tiles and the odd tile's place survive, so the
// same board returns after a hint.
void ShortV2GameController::SetBoardShown(bool shown) {
    if (engine::GameObject* board = _puzzleObjectsGridLayoutGroup.get()) {
        board->SetActive(shown);
    }
}

// Lookups and music.

PuzzleLevel* ShortV2GameController::GetCurrentPuzzleLevel() const {
    const GameConfiguration* configuration = gameConfiguration.get();
    if (configuration == nullptr) {
        return nullptr;
    }
    const std::int32_t index = GameDataManager::GetLevelIndex();
    // With 10 levels the indexes 0 to 9 are valid; 10 or -1 gives null, so callers have to check
    // the result.
    if (index < 0 || static_cast<std::size_t>(index) >= configuration->puzzleLevels.size()) {
        return nullptr;
    }
    return configuration->puzzleLevels[static_cast<std::size_t>(index)].get();
}

PuzzleLevelData* ShortV2GameController::GetCurrentPuzzleLevelData() const {
    // During a run this is never null, even before a board was taken. The member is mutable so
    // that this const method can hand it out for writing, as when a randomly placed odd tile's
    // index is written back.
    if (_modeRun) {
        return &_modeBoardData;
    }
    PuzzleLevel* level = GetCurrentPuzzleLevel();
    if (level == nullptr) {
        return nullptr;
    }
    const std::int32_t subIndex = GameDataManager::GetLevelSubIndex();
    if (subIndex < 0 || static_cast<std::size_t>(subIndex) >= level->puzzleLevelDataList.size()) {
        return nullptr;
    }
    return &level->puzzleLevelDataList[static_cast<std::size_t>(subIndex)];
}

// A level's own playlist is started whatever the argument. Without one, true starts the
// configuration's playlist and false leaves the music as it is, so moving between levels need not
// restart it.
void ShortV2GameController::PlayBackgroundMusicPlaylist(bool onCanvasLoaded) {
    const PuzzleLevel* level = GetCurrentPuzzleLevel();
    if (level != nullptr && level->useCustomBackgroundMusicPlaylist && !level->customBackgroundMusicPlaylist.empty()) {
        AudioManager::PlayBackgroundPlaylist(level->customBackgroundMusicPlaylist);
        return;
    }
    if (!onCanvasLoaded) {
        return;
    }
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        AudioManager::PlayBackgroundPlaylist(configuration->gameBackgroundMusicPlaylist);
    }
}

PuzzleOddObject* ShortV2GameController::GetPuzzleOddObject() const { return _puzzleOddObject.get(); }

PuzzleObjectsGridLayoutGroup* ShortV2GameController::GetCurrentGridLayoutGroupTemplateToUse() const {
    return _currentGridLayoutGroupTemplateToUse.get();
}

engine::GameObject* ShortV2GameController::GetKeyboardFocusScope() const {
    const PanelShowTargetToFind* hint = _panelShowTargetToFind.get();
    // The panel must also be active in the hierarchy: one that counts as displaying under a hidden
    // parent would trap the focus where nothing can be seen.
    if (hint != nullptr && hint->IsPanelDisplaying() && hint->gameObject()->IsActiveInHierarchy()) {
        return hint->gameObject();
    }
    return gameObject();
}

} // namespace zelvoria
