/*
 * Plays the game through its own screens, one frame at a time, and counts what happens. Each turn
 * of the loop in PlayBoards hands over the input left from the turn before, ticks the game, then
 * lets Observe compare the game with the last frame's values and Act choose at most one tap.
 * Boards are told apart by the id of their grid object, and _boardOpen marks the one whose result
 * is still to be counted. Waits run on game time from _lastActionAt, _screenSince and
 * _boardStartedAt. Report is read after Play, which starts the wall clock.
 */
#include "app/autoplay/AutoplayBot.h"

#include <string>
#include <thread>

#include "app/GameRuntime.h"
#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "menus/ModesMenu.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "shell/configuration/GameOverMenuConfiguration.h"
#include "shell/configuration/HintConfiguration.h"

namespace zelvoria {

namespace {

constexpr const char* kAdOverlayRoot = "SimulatedAdsOverlay";
constexpr const char* kAdCloseButton = "FullScreenAd/CloseButton";
// A player reads a new screen before pressing anything on it.
constexpr double kScreenSettleSeconds = 0.5;
// Measured from _lastActionAt. It spaces presses on menus, ads and the hint panel; taps on tiles
// follow the answer delay instead.
constexpr double kSecondsBetweenPresses = 0.3;

// Looks at the scene's top level only, not at children; null when no root has the name.
engine::GameObject* FindRoot(engine::Runtime& engine, const char* name) {
    for (const auto& root : engine.scene().roots()) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

} // namespace

AutoplayBot::AutoplayBot(GameRuntime& runtime, AutoplayOptions options, std::uint32_t seed, InputSink input)
    : _runtime(runtime), _options(std::move(options)), _random(seed), _input(std::move(input)) {}

AutoplayBot::Outcome AutoplayBot::Play() {
    _wallStart = std::chrono::steady_clock::now();
    if (_options.mode == AutoplayMode::Relaxed) {
        _relaxedBefore = PlayModesData::IsRelaxed();
        PlayModesData::SetRelaxed(true);
    }
    // Finished, interrupted or stopped, the outcome comes back here before it is returned, so the
    // relaxed setting is put back in all three cases.
    const Outcome outcome = PlayBoards();
    if (_relaxedBefore) {
        PlayModesData::SetRelaxed(*_relaxedBefore);
    }
    return outcome;
}

std::int32_t AutoplayBot::Score() const {
    if (const ShortV2GameController* level = LevelScreen()) {
        if (level->GetModeRun()) {
            return level->GetModeRun()->Score();
        }
        // Between the last board of a run and the next run, the run that ended.
        if (_options.mode == AutoplayMode::Endless || _options.mode == AutoplayMode::Daily) {
            // Zero until a first run has ended.
            return level->GetFinishedModeRun() ? level->GetFinishedModeRun()->Score() : 0;
        }
    }
    return GameDataManager::GetScore();
}

std::int32_t AutoplayBot::Lives() const {
    if (const ShortV2GameController* level = LevelScreen()) {
        const std::optional<ModeRun>& run = level->GetModeRun() ? level->GetModeRun() : level->GetFinishedModeRun();
        if (_options.mode == AutoplayMode::Endless || _options.mode == AutoplayMode::Daily) {
            // A daily run counts as having no lives. The figure then stays at 0 from frame to
            // frame and no lost life is counted.
            return run && run->Mode() == PlayMode::Endless ? run->Lives() : 0;
        }
    }
    return GameDataManager::GetLife();
}

AutoplayBot::Outcome AutoplayBot::PlayBoards() {
    // Starting values taken before the first frame, so that what the record already holds is not
    // mistaken for a change.
    _lastLife = Lives();
    _lastDiamond = GameDataManager::GetDiamond();
    _lastStar = GameDataManager::GetStar();
    while (_report.boards < _options.boards) {
        // Releases queued by Tap in the last turn go in before this frame runs. The queue is
        // emptied before Step, which may fill it again for the next one.
        for (const engine::InputEvent& event : _nextFrameInput) {
            _input(event);
        }
        _nextFrameInput.clear();
        if (!_runtime.Tick()) {
            if (_runtime.IsInterrupted()) {
                return Outcome::Interrupted;
            }
            _problem = "the game quit";
            return Outcome::Stopped;
        }
        Step();
        // The time of the last finished board starts at 0, so the first board is measured from the
        // start of game time. With a limit of 120 and a board finished at 300, the bot gives up
        // once the time passes 420.
        if (engine::Time::timeAsDouble() - _lastBoardFinishedAt > _options.stallSeconds) {
            _problem =
                "no board finished in " + std::to_string(static_cast<int>(_options.stallSeconds)) + " s of game time";
            return Outcome::Stopped;
        }
    }
    return Outcome::Finished;
}

// Observe goes first, so Act chooses by the screen this frame shows and not by the last one.
void AutoplayBot::Step() {
    Observe();
    Act();
}

// Null on any other screen, and when there is no manager or active canvas.
ShortV2GameController* AutoplayBot::ActiveLevel() const {
    const GameManager* manager = GameManager::GetInstance();
    return manager != nullptr ? dynamic_cast<ShortV2GameController*>(manager->GetLastActiveCanvas()) : nullptr;
}

void AutoplayBot::Observe() {
    // Only a board in play can cost a life; outside one, fewer lives is a new game's start.
    const std::int32_t life = Lives();
    if (_boardOpen && life < _lastLife) {
        _report.livesLost += _lastLife - life;
    }
    // Updated even with no board open, so the lives of a new game become the value the next loss
    // is measured from.
    _lastLife = life;
    // Must run before _screen changes below: a continue may spend its stars in the same frame that
    // leaves the game over screen, and CountSpending still has to see that screen.
    CountSpending();

    const GameManager* manager = GameManager::GetInstance();
    const GameCanvasController* active = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
    const std::optional<GameCanvasType> screen =
        active != nullptr ? std::optional<GameCanvasType>(active->canvasType) : std::nullopt;
    if (screen != _screen) {
        // The pause menu leaves the board open, since play goes on with the same board afterwards.
        if (_boardOpen && screen != GameCanvasType::GameUI && screen != GameCanvasType::GamePausedMenu) {
            // The board ended on another screen: the level is completed, the game over or won.
            FinishBoard();
        }
        if (screen == GameCanvasType::LevelCompletedMenu || screen == GameCanvasType::AllLevelsCompletedMenu) {
            ++_report.levelsCompleted;
        } else {
            // The game over screen, or the end of an endless run whose lives are gone.
            const bool runOver = screen == GameCanvasType::ModesMenu && _screen == GameCanvasType::GameUI &&
                                 Lives() <= 0 && _options.mode == AutoplayMode::Endless;
            if (screen == GameCanvasType::GameOverMenu || runOver) {
                ++_report.gameOvers;
            }
        }
        _screen = screen;
        _screenSince = engine::Time::timeAsDouble();
    }

    if (ShortV2GameController* level = ActiveLevel()) {
        const bool pending = level->GetCallBackMethodAfterInterstitialAd().has_value();
        // Counts the change from no callback to a waiting one, so a request that stays pending for
        // many frames counts once.
        if (pending && !_interstitialPending) {
            ++_report.interstitialsRequested;
        }
        _interstitialPending = pending;
        // The countdown stopped before the bot touched the board. Act runs after this, so _tapped
        // speaks of earlier frames.
        if (_boardOpen && !_tapped && level->IsProgressStopped()) {
            _timedOut = true;
        }
    }
}

void AutoplayBot::CountSpending() {
    // Diamonds and stars go down only when they are spent: the hint's price, the continue's.
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    // A gain only moves the value compared with: from 30 to 45 adds nothing, and from 45 to 25
    // then adds 20.
    if (diamonds < _lastDiamond) {
        _report.diamondsSpent += _lastDiamond - diamonds;
    }
    _lastDiamond = diamonds;
    const std::int32_t stars = GameDataManager::GetStar();
    if (stars < _lastStar) {
        _report.starsSpent += _lastStar - stars;
        if (_screen == GameCanvasType::GameOverMenu) {
            ++_report.continues;
        }
    }
    _lastStar = stars;
}

// Without a manager or a hint configuration the price is unknown and the answer is no.
bool AutoplayBot::CanAffordHint() const {
    const GameManager* manager = GameManager::GetInstance();
    const auto* configuration =
        manager != nullptr ? ConfigurationPart<HintConfiguration>(manager->GetGameConfiguration()) : nullptr;
    return configuration != nullptr && GameDataManager::GetDiamond() >= configuration->showTargetToFindDiamondPrice;
}

bool AutoplayBot::CanAffordContinue() const {
    const GameManager* manager = GameManager::GetInstance();
    const auto* configuration =
        manager != nullptr ? ConfigurationPart<GameOverMenuConfiguration>(manager->GetGameConfiguration()) : nullptr;
    return configuration != nullptr && GameDataManager::GetStar() >= configuration->continueLevelStarPrice;
}

void AutoplayBot::Act() {
    const double now = engine::Time::timeAsDouble();
    engine::Runtime& engine = _runtime.Engine();

    // A full-screen ad covers everything: close it once its close button shows.
    if (engine::GameObject* overlay = FindRoot(engine, kAdOverlayRoot)) {
        engine::GameObject* panel = overlay->Find("FullScreenAd");
        const bool shown = panel != nullptr && panel->IsActiveInHierarchy();
        // Counts an ad when its panel appears, not for each frame it stays up.
        if (shown && !_adShown) {
            ++_report.interstitialsShown;
        }
        _adShown = shown;
        // Returning here keeps the bot from pressing what lies under the ad. An overlay whose
        // panel is hidden does not hold up the game.
        if (shown) {
            HandleAd(overlay->Find(kAdCloseButton));
            return;
        }
    }

    if (!_screen) {
        return;
    }
    // A board skips the two waits below, as PlayBoard keeps its own time.
    if (*_screen == GameCanvasType::GameUI) {
        if (ShortV2GameController* level = ActiveLevel()) {
            PlayBoard(*level);
        }
        return;
    }
    // _lastActionAt starts at -1, so the press spacing does not hold back the very first press: at
    // time 0 a full second seems to have passed. The settling time still applies.
    if (now - _screenSince < kScreenSettleSeconds || now - _lastActionAt < kSecondsBetweenPresses) {
        return;
    }
    switch (*_screen) {
    case GameCanvasType::MainMenu:
        PressButton({_options.mode == AutoplayMode::Endless || _options.mode == AutoplayMode::Daily ? "ButtonModes"
                                                                                                    : "ButtonPlay"});
        break;
    case GameCanvasType::ModesMenu: ChooseMode(); break;
    case GameCanvasType::LevelCompletedMenu: PressButton({"ButtonContinue", "ButtonBack"}); break;
    case GameCanvasType::GameOverMenu:
        // The continue is offered only past a level's first board; otherwise the bot replays.
        if (_options.spend && CanAffordContinue()) {
            // Names are tried in order, so the bot replays when neither continue button is shown.
            PressButton({"ButtonContinueWithRewardedAdsRemoved", "ButtonContinueWithRewardedAd", "ButtonReplay",
                         "ButtonMainMenu", "ButtonBack"});
        } else {
            PressButton({"ButtonReplay", "ButtonMainMenu", "ButtonBack"});
        }
        break;
    case GameCanvasType::AllLevelsCompletedMenu: PressButton({"ButtonMainMenu", "ButtonBack"}); break;
    case GameCanvasType::GamePausedMenu: PressButton({"ButtonContinue", "ButtonBack"}); break;
    default: PressButton({"ButtonBack", "ButtonMainMenu"}); break;
    }
}

// Takes the first step that applies and returns: wait for loading, look at the hint, open a new
// board, buy a hint, or answer. That keeps it to one tap a frame.
void AutoplayBot::PlayBoard(ShortV2GameController& level) {
    const GameManager* manager = GameManager::GetInstance();
    engine::GameObject* board = level.GetPuzzleObjectsGridLayoutGroup();
    if (const PanelLevelLoading* loading = level.panelLevelLoading.get(); loading != nullptr && loading->IsLoading()) {
        // Frames are cheap while the pictures decode on the catalogue's worker: give it the time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    if (const PanelShowTargetToFind* hint = level._panelShowTargetToFind.get();
        hint != nullptr && hint->IsPanelDisplaying()) {
        LookAtHint(*hint);
        return;
    }
    // The odd object is checked here because the answer below uses it without a further check.
    const bool running = board != nullptr && level.IsProgressStarted() && !level.IsProgressStopped() &&
                         manager != nullptr && !manager->IsGameLocked() && level.GetPuzzleOddObject() != nullptr;
    if (!running) {
        return;
    }
    // One board can follow another without leaving the game screen, so a new grid id is also the
    // sign that the board before it has ended. That one must be finished first, while
    // _boardStartScore is still its own.
    if (board->GetInstanceID() != _boardId) {
        if (_boardOpen) {
            FinishBoard();
        }
        // The board just finished may have been the last one asked for. No further board is
        // opened, and the loop in PlayBoards ends.
        if (_report.boards >= _options.boards) {
            return;
        }
        _boardId = board->GetInstanceID();
        _boardOpen = true;
        _boardStartedAt = engine::Time::timeAsDouble();
        _boardStartScore = Score();
        _tapped = false;
        _timedOut = false;
        _hint = Hint::NotBought;
        WriteScreenshot();
        return;
    }
    // Leaving NotBought limits the bot to one request a board.
    if (_options.spend && _lostLastBoard && _hint == Hint::NotBought && CanAffordHint()) {
        if (engine::GameObject* button = FindShown(level.gameObject(), "ButtonShowTargetToFind")) {
            Tap(*button);
            _hint = Hint::Asked;
            return;
        }
    }
    if (_tapped && level.IsRelaxedBoard() && engine::Time::timeAsDouble() - _lastActionAt > _options.answerAfter) {
        // A wrong tap in relaxed mode leaves the board in play: the bot looks again and taps again.
        _tapped = false;
        // Counting from the last tap means the delay is already over, so the new tap follows in
        // this same call. With a delay of 2.5 and a tap at 10.0, the call at 12.6 clears _tapped,
        // finds 2.6 seconds gone and taps.
        _boardStartedAt = _lastActionAt;
    }
    if (_tapped || engine::Time::timeAsDouble() - _boardStartedAt < _options.answerAfter) {
        return;
    }
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The picture to find was seen: the odd tile is found.
    const bool odd =
        (level.puzzleSameObjectsList.empty() || chance(_random) < _options.accuracy) || _hint == Hint::Seen;
    const engine::GameObject* target = nullptr;
    if (odd) {
        target = level.GetPuzzleOddObject()->gameObject();
    } else {
        // Both bounds are included, so 8 tiles give 0 to 7. The list cannot be empty here, as an
        // empty one counts as odd; otherwise size minus one would wrap round.
        std::uniform_int_distribution<std::size_t> pick(0, level.puzzleSameObjectsList.size() - 1);
        target = level.puzzleSameObjectsList[pick(_random)].get();
    }
    // When the picked tile is gone, _tapped stays false and the next frame draws again.
    if (target != nullptr) {
        Tap(*target);
        _tapped = true;
    }
}

void AutoplayBot::ChooseMode() {
    auto* modes = dynamic_cast<ModesMenu*>(GameManager::GetInstance()->GetLastActiveCanvas());
    if (modes == nullptr) {
        return;
    }
    if (_options.mode == AutoplayMode::Daily) {
        modes->dailyDate = _options.date;
        PressButton({"ButtonDaily"});
        return;
    }
    // The levels and relaxed mode are not started from this menu, so the bot goes back.
    if (_options.mode != AutoplayMode::Endless) {
        PressButton({"ButtonBack"});
        return;
    }
    const engine::Button* endless = modes->_endlessButton.get();
    if (endless != nullptr && endless->interactable) {
        PressButton({"ButtonEndless"});
        return;
    }
    // A record short of level 10 (the bot's scratch record) has no Endless button to press yet: the
    // run starts as the button would start it.
    ModesMenu::StartEndlessRun(modes->gameConfiguration.get());
    // No tap was made, so the time of the action is set by hand to keep the spacing before the
    // next press.
    _lastActionAt = engine::Time::timeAsDouble();
}

void AutoplayBot::LookAtHint(const PanelShowTargetToFind& panel) {
    const double now = engine::Time::timeAsDouble();
    // A hint counts once its picture is on show, not when the button is pressed. Moving on to Seen
    // keeps later frames from counting it again, and makes the answer certain.
    if (_hint == Hint::Asked && panel.IsTargetSpriteShown()) {
        ++_report.hints;
        _hint = Hint::Seen;
    }
    if (now - _lastActionAt < kSecondsBetweenPresses) {
        return;
    }
    if (const engine::GameObject* close = FindShown(panel.gameObject(), "ButtonClose")) {
        Tap(*close);
        // The board's clock stood still while the panel was up: the answer comes as long after
        // the board is back as after any board's start.
        _boardStartedAt = now;
    }
}

// Settles the open board as exactly one of correct, wrong or timed out, so the three add up to the
// boards. Callers check _boardOpen first, which is cleared here so that a board is not counted
// twice.
void AutoplayBot::FinishBoard() {
    _boardOpen = false;
    ++_report.boards;
    _lastBoardFinishedAt = engine::Time::timeAsDouble();
    // Only a higher score is a win: starting at 100, 110 is correct and 100 is lost.
    _lostLastBoard = Score() <= _boardStartScore;
    if (!_lostLastBoard) {
        ++_report.correct;
    } else if (_tapped && !_timedOut) {
        ++_report.wrong;
    } else {
        ++_report.timeouts;
    }
}

// A missing or hidden close button means waiting; Act comes back here each frame while the ad is
// shown.
void AutoplayBot::HandleAd(engine::GameObject* closeButton) {
    const double now = engine::Time::timeAsDouble();
    if (closeButton != nullptr && closeButton->IsActiveInHierarchy() && now - _lastActionAt >= kSecondsBetweenPresses) {
        Tap(*closeButton);
    }
}

// Taps the first name in the list that is on show, so the order is the order of preference. When
// none is, no action time is set and the next frame may try again.
void AutoplayBot::PressButton(const std::vector<const char*>& names) {
    const GameManager* manager = GameManager::GetInstance();
    const GameCanvasController* active = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
    if (active == nullptr) {
        return;
    }
    for (const char* name : names) {
        if (const engine::GameObject* button = FindShown(active->gameObject(), name)) {
            Tap(*button);
            return;
        }
    }
}

// Searches depth first and tests a child before what lies below it. An object with the right name
// but no Button is passed over, though its children are still searched, and a hidden branch is cut
// off at once.
engine::GameObject* AutoplayBot::FindShown(const engine::GameObject* under, const char* name) const {
    if (under == nullptr || !under->IsActiveInHierarchy()) {
        return nullptr;
    }
    for (int i = 0; i < under->childCount(); ++i) {
        engine::GameObject* child = under->GetChild(i);
        if (child->name() == name && child->IsActiveInHierarchy() && child->GetComponent<engine::Button>() != nullptr) {
            return child;
        }
        if (engine::GameObject* found = FindShown(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void AutoplayBot::Tap(const engine::GameObject& object) {
    engine::Runtime& engine = _runtime.Engine();
    // Objects may have moved since the last layout, and the point pressed is worked out from the
    // rectangle's current place.
    engine.UpdateLayout();
    const engine::RectTransform& rect = *object.transform();
    const engine::Vector2 point = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::PointerDown;
    down.x = point.x;
    down.y = point.y;
    // The release copies the press, position included, so both land on the same point even if the
    // object moves between the two frames.
    engine::InputEvent up = down;
    up.kind = engine::InputEvent::Kind::PointerUp;
    // The press reaches the next frame, the release the one after, as a short touch.
    _input(down);
    _nextFrameInput.push_back(up);
    _lastActionAt = engine::Time::timeAsDouble();
}

void AutoplayBot::WriteScreenshot() {
    if (!_options.screenshots) {
        return;
    }
    ++_screenshotCount;
    std::string name = std::to_string(_screenshotCount);
    // Pads to four digits so that names sort in board order: 7 becomes 0007. A longer number stays
    // as it is, and the size test keeps the unsigned subtraction from wrapping.
    name.insert(0, name.size() < 4 ? 4 - name.size() : 0, '0');
    static_cast<void>(_runtime.WriteScreenshot(*_options.screenshots / ("board_" + name + ".png")));
}

// Fills a copy, so the running counts stay untouched. The score is that of the run in a play mode,
// while the life, diamonds and stars are the record's.
AutoplayReport AutoplayBot::Report() const {
    AutoplayReport report = _report;
    report.score = Score();
    report.highestScore = GameDataManager::GetHighestScore();
    report.diamond = GameDataManager::GetDiamond();
    report.star = GameDataManager::GetStar();
    report.life = GameDataManager::GetLife();
    report.levelIndex = GameDataManager::GetLevelIndex();
    report.lastUnlockedLevelIndex = GameDataManager::GetLastUnlockedLevelIndex();
    report.frames = _runtime.Engine().frameCount();
    report.gameSeconds = engine::Time::timeAsDouble();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    return report;
}

} // namespace zelvoria
