// The game played from a gamepad alone, through the same SDL input the window game reads: the pad's
// D-pad moves the focus, its A button presses, its Start pauses; never the pointer or the keyboard.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "gameplay/FocusPlay.h"
#include "gameplay/ShortV2GameController.h"
#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VirtualGamepad.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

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

    [[nodiscard]] engine::KeyboardFocus& Focus() { return _play.Focus(); }
    [[nodiscard]] ShortV2GameController* Level() { return _play.Level(); }
    [[nodiscard]] engine::GameObject* OddTile() { return _play.OddTile(); }
    [[nodiscard]] bool IsBoardRunning() { return _play.IsBoardRunning(); }
    [[nodiscard]] std::string FocusedName() { return _play.FocusedName(); }

    // A quick press of a button: down in one frame, up in the next.
    void Press(SDL_GameControllerButton button) {
        _pad.Press(button, true);
        _game.Frames(1);
        _pad.Press(button, false);
        _game.Frames(1);
    }

    // Frames until `condition` holds; an ad that offers its close button is closed with A.
    bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 30.0f) {
        return _play.WaitFor(
            condition, [this] { Press(SDL_CONTROLLER_BUTTON_A); }, maxSeconds);
    }

    // The D-pad towards `target` until the focus is on it.
    bool SteerTo(const engine::GameObject* target, int maxPresses = 24) {
        return _play.SteerTo(
            target, [this](engine::KeyCode key) { Press(DpadButton(key)); }, maxPresses);
    }

    [[nodiscard]] static SDL_GameControllerButton DpadButton(engine::KeyCode arrow) {
        switch (arrow) {
        case engine::KeyCode::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case engine::KeyCode::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case engine::KeyCode::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        default: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        }
    }

    PadWindow _window;
    GameHarness _game;
    FocusPlay _play{_game};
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
