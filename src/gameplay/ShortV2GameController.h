#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "gameplay/level/PuzzleLevelData.h"
#include "gameplay/modes/IModeBoards.h"
#include "gameplay/modes/ModeRun.h"
#include "platform/share/IShareSheet.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/RewardReceivers.h"

namespace zelvoria {

class GoogleAd;
class ImageAnimatedGif;
class PanelShowTargetToFind;
class PanelTimeIsUp;
class PuzzleLevel;
class PuzzleObjectsGridLayoutGroup;
class PuzzleOddObject;

// Where play goes on after an interstitial that a finished board asked for.
enum class CallBackMethodAfterInterstitialAd {
    OnIncrementScoreAnimationEndsOperationAfterInterstitialAd,
    OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd,
};

// The level screen and the referee of play. When shown it makes sure the level's pictures are
// loaded, then runs its boards one after another: each board is built from a grid template, timed
// by the countdown of its per-frame update, and ends with a correct answer (score, then the next
// board, the level completed screen or the end of the game), or with a wrong answer or an expired
// countdown (a life less, then a fresh board or the game over screen). Between two boards the
// interstitial placement gets its turn.
//
// The game manager's input lock is what freezes play: taps, the pause and hint buttons and the
// countdown all wait while it is engaged.
class ShortV2GameController : public GameLevelCanvasController, public IShowTargetToFindRewardReceiver {
public:
    // Scene-set references and values. Those marked "may be empty" are skipped when unset.
    engine::Ref<engine::GameObject> _gamePanel;     // background image; boards are cloned under it
    engine::Ref<GoogleAd> googleBannerAd;           // may be empty
    engine::Ref<engine::GameObject> _panelGameName; // may be empty
    float _hideLevelTextDuration = 1.5f;
    engine::Ref<PuzzleObjectsGridLayoutGroup> puzzleObjectsGridLayoutGroupTemplate;
    engine::Ref<PanelShowTargetToFind> _panelShowTargetToFind;
    engine::Ref<engine::Text> _buttonShowTargetToFindText; // may be empty
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<ImageAnimatedGif> imageDiamond;
    engine::Ref<engine::Text> textStar;
    engine::Ref<ImageAnimatedGif> imageStar;
    engine::Ref<engine::Text> textLife;
    engine::Ref<ImageAnimatedGif> imageLife;
    engine::Ref<engine::Text> textLevel;          // may be empty
    engine::Ref<PanelTimeIsUp> panelTimeIsUp;     // may be empty
    engine::Ref<engine::Text> textTimeLeft;       // may be empty
    engine::Ref<engine::GameObject> panelTimeBar; // may be empty: no bar, no bar colours
    engine::Ref<engine::Image> imageTimeBarBG;
    engine::Ref<engine::Image> imageTimeBarFill;
    // At full time the fill covers the whole of what it lies in, in either window shape; otherwise
    // its full size is the one it has when the screen first shows.
    bool timeBarFillSpansItsArea = false;
    engine::Ref<engine::GameObject> earnedItemsHolder;
    engine::Ref<engine::GameObject> earnedScoreHolder;
    engine::Ref<engine::Text> earnedScoreText;
    engine::Ref<engine::GameObject> earnedDiamondHolder;
    engine::Ref<engine::Text> earnedDiamondText;
    engine::Ref<engine::Image> earnedDiamondImage;
    engine::Ref<engine::GameObject> scoreManagerTargetDiamond;
    std::string _recordingNotes;
    float _countDownMusicLength = 3.0f;
    float _textTimeIsUpBlinkInterval = 0.2f;

    // The play modes' boards, made while playing; none: the screen plays only the levels.
    std::shared_ptr<IModeBoards> modeBoards;
    // The board templates by grid size (4 for 4 × 4), for the play modes' boards.
    std::map<std::int32_t, engine::Ref<PuzzleObjectsGridLayoutGroup>> gridTemplates;

    // The same tiles of the current board, in creation order.
    std::vector<engine::Ref<engine::GameObject>> puzzleSameObjectsList;

    ShortV2GameController() = default;
    ShortV2GameController(const ShortV2GameController&) = default;
    ~ShortV2GameController() override;

    // Screen hooks.
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    void OnBackButtonPressed() override;
    // As the pause button.
    void OnPauseKeyPressed() override { OnPauseGameClicked(); }
    [[nodiscard]] engine::GameObject* GetKeyboardFocusEntry() const override {
        return _puzzleObjectsGridLayoutGroup.get();
    }
    // The hint panel, while it is open over the board; the level screen otherwise.
    [[nodiscard]] engine::GameObject* GetKeyboardFocusScope() const override;
    // The countdown of the running board (and, in a development build, key N skips the board); a
    // running board pauses when the window loses the player's attention.
    void Update() override;

    // Activation and boards.
    void OnLevelAssetsLoaded();
    void OnStartLevel();
    void PreparePuzzleLevel();
    void OnAnimatePuzzleObjectOnBeginRandomly(engine::GameObject* puzzleObject, std::int32_t index,
                                              float additionalTransitionDuration);
    void StartPreparedLevel();
    void HideLevelText();

    // Answers and lives.
    void OnCorrectAnswerPressed() override;
    void OnWrongAnswerPressed() override;
    void OnIncrementScore();
    void OnIncrementScoreAnimationEnds() override;
    void OnIncrementScoreAnimationEndsOperationAfterInterstitialAd();
    void OnOneLifeGone();
    void OnOneLifeGoneAnimationEnds();
    void OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd();
    void OnResumeGameAfterInterstitialAd() override;

    // The play modes. A run begins before the screen is shown and lasts until its last board
    // (then the modes menu shows how it went) or until the player leaves it for the main menu;
    // meanwhile the screen plays the run's boards instead of the levels, with no level breaks.
    void BeginModeRun(PlayMode mode, const CalendarDate& date, std::uint64_t seed);
    // The run in play, if any, is left: an endless run ends with its score counted.
    void AbandonModeRun();
    [[nodiscard]] const std::optional<ModeRun>& GetModeRun() const { return _modeRun; }
    // The last run that came to its end, for the modes menu.
    [[nodiscard]] const std::optional<ModeRun>& GetFinishedModeRun() const { return _finishedModeRun; }

    // Pause and hint.
    void OnPauseGameClicked();
    void OnPauseGame() override;
    void OnResumeGame() override;
    void OnShowTargetToFindClicked();
    void OnShowTargetToFindCloseClicked();
    void OnShowTargetToFindRewardEarned() override;
    void OnShowTargetToFindRewardAdClosed() override;
    void OnShowTargetToFindRewardAdFailed(const std::string& message) override;

    // Sharing: the share button freezes play, hides the banner and shows the game's name, and
    // the routine hands a picture of the drawn frame to the share sheet. Whatever the sheet
    // reports, play ends on the paused screen with the timer where it stopped.
    void OnShareLevelClicked();
    engine::Coroutine TakeScreenshotAndShare();
    void OnShareLevelCompleted(platform::ShareResult result, const std::string& shareTarget);
    // The file the share picture is written to, replaced on every share.
    static constexpr const char* kShareScreenshotFileName = "zelvoria_ss.png";

    // The timer.
    void UpdateTimeBarFillAmount(float fillAmount);
    void OnTimeIsUpCompleted();
    void OnTextTimeLeftBlinkEffect();

    [[nodiscard]] PuzzleLevel* GetCurrentPuzzleLevel() const;
    // Seconds a board of the current level gives: the level's own time, or the configuration's.
    [[nodiscard]] float GetCurrentMaxTime() const;
    [[nodiscard]] PuzzleLevelData* GetCurrentPuzzleLevelData() const;
    void PlayBackgroundMusicPlaylist(bool onCanvasLoaded);

    // What the board and the timer show now, for the panels, the tests and the autoplay bot.
    [[nodiscard]] float GetTimeLeft() const { return _timeLeft; }
    [[nodiscard]] std::int32_t GetScoreToWin() const { return _scoreToWin; }
    [[nodiscard]] std::int32_t GetDiamondToWin() const { return _diamondToWin; }
    // Relaxed mode, as it was when the board was prepared: no countdown, no lives, no stars.
    [[nodiscard]] bool IsRelaxedBoard() const { return _relaxed; }
    [[nodiscard]] bool IsProgressStarted() const { return _progressStarted; }
    [[nodiscard]] bool IsProgressStopped() const { return _progressStopped; }
    [[nodiscard]] engine::GameObject* GetPuzzleObjectsGridLayoutGroup() const {
        return _puzzleObjectsGridLayoutGroup.get();
    }
    [[nodiscard]] PuzzleOddObject* GetPuzzleOddObject() const;
    [[nodiscard]] PuzzleObjectsGridLayoutGroup* GetCurrentGridLayoutGroupTemplateToUse() const;
    [[nodiscard]] std::int32_t GetLastUsedPuzzleOddObjectIndex() const { return _lastUsedPuzzleOddObjectIndex; }
    [[nodiscard]] std::optional<CallBackMethodAfterInterstitialAd> GetCallBackMethodAfterInterstitialAd() const {
        return _callBackMethodAfterInterstitialAd;
    }

private:
    // The steps of PreparePuzzleLevel, in its order.
    void ResetTimerForNewBoard();
    void DestroyPreviousBoard();
    // The sub-level's own template (`customTemplate`, when it has one) or the screen's, replaced by
    // its variant for the display's shape; none when there is no template at all.
    [[nodiscard]] PuzzleObjectsGridLayoutGroup*
    ChooseGridLayoutGroupTemplate(PuzzleObjectsGridLayoutGroup* customTemplate) const;
    // The odd tile's place among `n`: drawn for a randomly placed sub-level (and written back into
    // it), otherwise the sub-level's own.
    std::int32_t PlacePuzzleOddObject(PuzzleLevelData& data, std::int32_t n);
    // One tile per place, the odd one at `p`, each growing in when the board animates its start.
    void CreatePuzzleObjects(engine::GameObject& board, const PuzzleLevelData& data, std::int32_t n, std::int32_t p);
    engine::GameObject* CreatePuzzleOddObject(engine::GameObject& board, const PuzzleLevelData& data);
    engine::GameObject* CreatePuzzleSameObject(engine::GameObject& board, const PuzzleLevelData& data);
    void ColourBoard(engine::GameObject& board, const PuzzleLevelData& data);

    // The play modes: the run's next board in place of a sub-level, the end of a board, the run's end.
    void TakeModeBoard();
    void EndModeBoard(bool found);
    void FinishModeRun();

    void TakeInterstitialTurn(CallBackMethodAfterInterstitialAd next);
    // Every answer of a board, the time-outs too, goes to the player's statistics from here.
    void RecordAnswer(bool correct) const;
    void RunTimer();
    void RunTimeIsUpSequence();
    void StopTickSounds();
    void ColourTimeBar();
    void ShowCounters();
    void SetBoardShown(bool shown);

    float _timeLeft = 0;
    // How long the board in play has been taking taps (also in relaxed mode, which has no
    // countdown), and its grid: 2 for 2 x 2 ... 7 for 7 x 7.
    float _boardSeconds = 0;
    std::int32_t _boardGridSize = 0;
    float _timeSingleTickSoundPlayLeft = 0;
    bool _progressStarted = false;
    bool _progressStopped = false;
    bool _countDownMusicStarted = false;
    bool _progressInDangerTimeStarted = false;
    engine::Ref<PuzzleObjectsGridLayoutGroup> _currentGridLayoutGroupTemplateToUse;
    engine::Ref<engine::GameObject> _puzzleObjectsGridLayoutGroup;
    engine::Ref<PuzzleOddObject> _puzzleOddObject;
    bool _onTextTimeIsUpActive = true;
    bool _forceToStopTextTimeBlink = false;
    float _fillRectSizeDeltaOrjX = 0;
    float _fillRectSizeDeltaOrjY = 0;
    engine::Vector2 _fillAreaSizeAtCapture; // the size of what the fill lies in, when it was taken
    float _timeBarFillAmount = 1;
    bool _onBeforeActivateCanvasCalledBefore = false;
    std::int32_t _scoreToWin = 0;
    std::int32_t _diamondToWin = 0;
    bool _relaxed = false;
    std::optional<CallBackMethodAfterInterstitialAd> _callBackMethodAfterInterstitialAd;
    std::int32_t _lastUsedPuzzleOddObjectIndex = -1;
    std::optional<engine::Color> _gamePanelSceneColor; // the background as the scene set it
    std::optional<ModeRun> _modeRun;
    std::optional<ModeRun> _finishedModeRun;
    // The board of the run in play, as a sub-level of its own.
    mutable PuzzleLevelData _modeBoardData;
    float _modeBoardSeconds = 0;
};

} // namespace zelvoria
