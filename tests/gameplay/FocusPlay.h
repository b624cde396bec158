#pragma once
// The game played through the keyboard focus alone, whatever moves it: what the keyboard's and the
// gamepad's play tests share. The test says how a move and a press are made on its device.

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {

class FocusPlay {
public:
    static constexpr const char* kAdClose = "SimulatedAdsOverlay/FullScreenAd/CloseButton";

    explicit FocusPlay(GameHarness& game) : _game(game) {}

    [[nodiscard]] engine::KeyboardFocus& Focus() { return _game.Engine().keyboardFocus(); }
    [[nodiscard]] ShortV2GameController* Level() { return dynamic_cast<ShortV2GameController*>(_game.ActiveScreen()); }
    [[nodiscard]] engine::GameObject* OddTile() {
        ShortV2GameController* level = Level();
        PuzzleOddObject* odd = level != nullptr ? level->GetPuzzleOddObject() : nullptr;
        return odd != nullptr ? odd->gameObject() : nullptr;
    }
    [[nodiscard]] bool IsBoardRunning() {
        ShortV2GameController* level = Level();
        return level != nullptr && level->IsProgressStarted() && !level->IsProgressStopped() &&
               !_game.Manager().IsGameLocked() && OddTile() != nullptr;
    }
    [[nodiscard]] std::string FocusedName() {
        const engine::GameObject* focused = Focus().focused();
        return focused != nullptr ? focused->name() : "<nothing>";
    }

    // Frames until `condition` holds (the harness's frames wait for the workers while a level's
    // pictures are on their way). An ad that offers its close button is closed with `press`, the
    // focus being on the ad's only button by then.
    bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& press, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (condition()) {
                return true;
            }
            if (_game.IsShown(kAdClose) && Focus().focused() == _game.Find(kAdClose)) {
                press();
                continue;
            }
            _game.Frames(1);
        }
        return condition();
    }

    // Moves towards `target` with `move` (one of the arrow keys), along the longer way first, until
    // the focus is on it; a first Down shows the focus, or finds it again.
    bool SteerTo(const engine::GameObject* target, const std::function<void(engine::KeyCode)>& move, int maxMoves) {
        for (int i = 0; i < maxMoves; ++i) {
            const std::optional<engine::Rect> at = Focus().focusedRect();
            if (Focus().focused() == target) {
                return true;
            }
            if (!at) {
                move(engine::KeyCode::Down);
                continue;
            }
            const engine::RectTransform& rect = *target->transform();
            const engine::Vector2 goal = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
            const engine::Vector2 from = at->center();
            const float dx = goal.x - from.x;
            const float dy = goal.y - from.y;
            if (std::abs(dx) > std::abs(dy)) {
                move(dx > 0 ? engine::KeyCode::Right : engine::KeyCode::Left);
            } else {
                move(dy > 0 ? engine::KeyCode::Down : engine::KeyCode::Up);
            }
        }
        return Focus().focused() == target;
    }

private:
    GameHarness& _game;
};

} // namespace zelvoria::testing
