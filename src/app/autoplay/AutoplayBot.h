#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/AutoplayReport.h"
#include "engine/Input.h"
#include "shell/GameCanvasType.h"

namespace engine {
class GameObject;
}

namespace zelvoria {

class GameRuntime;
class PanelShowTargetToFind;
class ShortV2GameController;

// Plays the real game from the main menu, headless: Play, then on every board it waits the set
// time after the board starts, taps the odd tile with the set chance and a same tile otherwise;
// it closes the simulated network's ads once they can be closed, continues after a completed
// level, replays after a game over and goes back to the menu after the last level. Every tap is a
// press and a release at a window pixel, routed by the engine like a player's.
//
// With a mode it plays that instead: the endless run or the daily challenge from the modes menu,
// one run after another, or the levels with relaxed mode on (and put back as it was after).
//
// With `spend` it also spends as a player would: on the board after one it lost it buys the hint
// when it has the diamonds, looks at the picture, closes the panel and then finds the odd tile;
// on the game over screen it buys the continue when it has the stars.
//
// It counts only what the game shows or reports: a board is correct when its score was credited,
// wrong when a same tile was tapped and no score came, a time-out when the countdown stopped
// untouched; lives lost (to answers and time-outs, never the new lives of a new game), completed
// levels, game overs and interstitials likewise.
class AutoplayBot {
public:
    // Where the bot's presses and releases go; they must reach the engine in the next frame.
    using InputSink = std::function<void(const engine::InputEvent&)>;

    enum class Outcome {
        Finished,    // every board asked for was played
        Interrupted, // SIGINT or SIGTERM ended the run
        Stopped,     // the game quit or got stuck; Problem() says which
    };

    AutoplayBot(GameRuntime& runtime, AutoplayOptions options, std::uint32_t seed, InputSink input);

    // Plays until the boards are finished; unless it finished, the report holds what was played
    // so far.
    [[nodiscard]] Outcome Play();
    [[nodiscard]] AutoplayReport Report() const;
    [[nodiscard]] const std::string& Problem() const { return _problem; }

private:
    [[nodiscard]] Outcome PlayBoards();
    void Step();
    void Observe();
    void Act();
    void PlayBoard(ShortV2GameController& level);
    void LookAtHint(const PanelShowTargetToFind& panel);
    void CountSpending();
    [[nodiscard]] bool CanAffordHint() const;
    [[nodiscard]] bool CanAffordContinue() const;
    void FinishBoard();
    void HandleAd(engine::GameObject* closeButton);
    void PressButton(const std::vector<const char*>& names);
    void Tap(const engine::GameObject& object);
    void WriteScreenshot();
    [[nodiscard]] engine::GameObject* FindShown(const engine::GameObject* under, const char* name) const;
    [[nodiscard]] ShortV2GameController* ActiveLevel() const;
    void ChooseMode();
    // The score and lives the board in play counts against: a play mode's run's own, else the record's.
    [[nodiscard]] std::int32_t Score() const;
    [[nodiscard]] std::int32_t Lives() const;

    GameRuntime& _runtime;
    AutoplayOptions _options;
    std::mt19937 _random;
    InputSink _input;
    std::vector<engine::InputEvent> _nextFrameInput;
    std::chrono::steady_clock::time_point _wallStart;
    AutoplayReport _report;
    std::string _problem;

    // The screen shown, and since when (game time).
    std::optional<GameCanvasType> _screen;
    double _screenSince = 0;
    double _lastActionAt = -1;
    // The board in play: its object's id, when it started and what it started with.
    std::uint64_t _boardId = 0;
    bool _boardOpen = false;
    double _boardStartedAt = 0;
    std::int32_t _boardStartScore = 0;
    bool _tapped = false;
    bool _timedOut = false;
    double _lastBoardFinishedAt = 0;
    std::int32_t _lastLife = 0;
    bool _interstitialPending = false;
    bool _adShown = false;
    std::int32_t _screenshotCount = 0;
    // Spending: whether the board before this one was lost, where the hint of this board is,
    // and the diamonds and stars of the last frame, whose drops are what was spent.
    enum class Hint { NotBought, Asked, Seen };
    bool _lostLastBoard = false;
    Hint _hint = Hint::NotBought;
    std::int32_t _lastDiamond = 0;
    std::int32_t _lastStar = 0;
    // The relaxed setting before the bot turned it on, put back when it is done.
    std::optional<bool> _relaxedBefore;
};

} // namespace zelvoria
