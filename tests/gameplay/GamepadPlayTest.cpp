// The game played from a gamepad alone, through the same SDL input the window game reads: the pad's
// D-pad moves the focus, its A button presses, its Start pauses; never the pointer or the keyboard.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "data/GameDataManager.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VirtualGamepad.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kAdClose = "SimulatedAdsOverlay/FullScreenAd/CloseButton";

// The window the pad's events come through, opened before the game that reads them.
struct PadWindow {
    PadWindow() {
        testing_support::UseOffscreenVideo();
        // An offscreen window never has the keyboard focus, without which SDL keeps a pad's
        // presses from the game: this one plays as the focused window does.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        platform::SdlWindowOptions options;
        options.width = 540;
        options.height = 960;
        options.offscreen = true;
        window = std::make_unique<platform::SdlWindow>(options);
        input = std::make_unique<platform::SdlInput>(*window);
    }
    ~PadWindow() {
        input.reset();
        window.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    PadWindow(const PadWindow&) = delete;
    PadWindow& operator=(const PadWindow&) = delete;

    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlInput> input;
};

HarnessOptions ReadingThePad(PadWindow& pad) {
    HarnessOptions options;
    options.input = pad.input.get();
    return options;
}

class GamepadPlayTest : public ::testing::Test {
protected:
    GamepadPlayTest() : _game(ReadingThePad(_window)) {}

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

    // A quick press of a button: down in one frame, up in the next.
    void Press(SDL_GameControllerButton button) {
        _pad.Press(button, true);
        _game.Frames(1);
        _pad.Press(button, false);
        _game.Frames(1);
    }

    // Frames until `condition` holds; an ad that offers its close button is closed with A.
    bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 30.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (condition()) {
                return true;
            }
            if (_game.IsShown(kAdClose) && Focus().focused() == _game.Find(kAdClose)) {
                Press(SDL_CONTROLLER_BUTTON_A);
                continue;
            }
            const ShortV2GameController* level = Level();
            if (level != nullptr && level->panelLevelLoading != nullptr && level->panelLevelLoading->IsLoading()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            _game.Frames(1);
        }
        return condition();
    }

    // The D-pad towards `target`, along the longer way first, until the focus is on it.
    bool SteerTo(const engine::GameObject* target, int maxPresses = 24) {
        for (int i = 0; i < maxPresses; ++i) {
            const std::optional<engine::Rect> at = Focus().focusedRect();
            if (Focus().focused() == target) {
                return true;
            }
            if (!at) {
                Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                continue;
            }
            const engine::RectTransform& rect = *target->transform();
            const engine::Vector2 goal = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
            const engine::Vector2 from = at->center();
            const float dx = goal.x - from.x;
            const float dy = goal.y - from.y;
            if (std::abs(dx) > std::abs(dy)) {
                Press(dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            } else {
                Press(dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
            }
        }
        return Focus().focused() == target;
    }

    PadWindow _window;
    GameHarness _game;
    testing_support::VirtualGamepad _pad;
};

TEST_F(GamepadPlayTest, TheDpadMovesTheFocusToTheOddTileAndAPressesItForARightAnswer) {
    ASSERT_EQ(_game.ActiveType(), GameCanvasType::MainMenu);
    _game.Frames(1); // the pad plugged in is opened
    ASSERT_EQ(_window.input->Gamepads().OpenCount(), 1u);

    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(FocusedName(), "ButtonPlay");
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(_game.ActiveType(), GameCanvasType::GameUI);

    ASSERT_TRUE(WaitFor([this] { return IsBoardRunning(); }));
    ASSERT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    engine::GameObject* odd = OddTile();
    ASSERT_TRUE(SteerTo(odd)) << "the focus never reached the odd tile, it is on " << FocusedName();
    const std::int32_t lives = GameDataManager::GetLife();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(_game.Manager().IsGameLocked()) << "A answered nothing";
    ASSERT_TRUE(WaitFor([this, odd] { return IsBoardRunning() && OddTile() != odd; }))
        << "a right answer is followed by the next board";
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 1) << "the tile A pressed was the right answer";
    EXPECT_EQ(GameDataManager::GetLife(), lives);
}

TEST_F(GamepadPlayTest, StartPausesARunningBoardAndCarriesOn) {
    _game.Frames(1);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(WaitFor([this] { return IsBoardRunning(); }));
    engine::GameObject* odd = OddTile();

    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(_game.ActiveType(), GameCanvasType::GamePausedMenu);
    _game.Seconds(1);
    EXPECT_EQ(_game.ActiveType(), GameCanvasType::GamePausedMenu);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(_game.ActiveType(), GameCanvasType::GameUI) << "Start on the pause screen carries on";
    EXPECT_EQ(OddTile(), odd) << "with the same board";
}

} // namespace
} // namespace zelvoria::testing
