/*
 * Plays virtual gamepads against SdlInput and checks which key events the game receives. A test
 * starts the input, plugs in a VirtualGamepad, drains the queue with one Keys() call so that the
 * pad is opened, and then alternates pad actions with further Keys() calls. Since each call polls
 * and uses up what was waiting, the place of these calls decides which action an event is credited
 * to. The tests cover the button table, the push and release limits of the left stick, several
 * sources holding one key, pads coming and going, and a window without focus.
 */
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/VirtualGamepad.h"
#include "support/CaseName.h"
#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::InputEvent;
using engine::KeyCode;
using platform::SdlGamepads;
using platform::SdlInput;
using platform::SdlWindow;
using testing_support::VirtualGamepad;
using Kind = engine::InputEvent::Kind;

namespace {

// A key event as the game gets it, comparable in one expectation.
struct KeyEvent {
    bool down = false;
    KeyCode key = KeyCode::Unknown;
    // Lets whole vectors of events be compared in one EXPECT_EQ, so a missing, extra or misplaced
    // event fails it.
    bool operator==(const KeyEvent&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it when an expectation
// fails; the key shows as its number.
std::ostream& operator<<(std::ostream& out, const KeyEvent& event) {
    return out << (event.down ? "down " : "up ") << static_cast<int>(event.key);
}

KeyEvent Down(KeyCode key) { return {true, key}; }
KeyEvent Up(KeyCode key) { return {false, key}; }

// Two pads pressed in the same poll come in SDL's order of pads, which the game need not care about.
std::vector<KeyEvent> InKeyOrder(std::vector<KeyEvent> keys) {
    // Sorts by key alone, so it suits lists in which each key occurs once; a down and an up of the
    // same key could end up in either order.
    std::sort(keys.begin(), keys.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.key < b.key; });
    return keys;
}

class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver variables when the window starts it, so they are set first.
        testing_support::UseOffscreenVideo();
        platform::SdlWindowOptions options;
        options.width = 400;
        options.height = 800;
        options.offscreen = true;
        _window = std::make_unique<SdlWindow>(options);
        // An offscreen window never has the keyboard focus, and SDL keeps a pad's presses from a
        // game without it: these tests play as the focused window would.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }

    void TearDown() override {
        // The input was built on the window, so it goes first. The hint belongs to the whole
        // process and would otherwise carry over into tests that run later.
        _input.reset();
        _window.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    // Separate from SetUp so that a test can plug in a pad, or change the focus hint, before the
    // input exists.
    void StartInput() {
        _input = std::make_unique<SdlInput>(*_window);
        static_cast<void>(Keys()); // whatever opening the window and the pads queued
    }

    // The key events of one poll, in order; a pad's events are never anything else.
    std::vector<KeyEvent> Keys() {
        // Each call is one poll and takes its events out of the queue. Calling it just to drop the
        // result is how the tests clear what they do not want to count.
        std::vector<KeyEvent> keys;
        for (const InputEvent& event : _input->Poll()) {
            if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) {
                keys.push_back({event.kind == Kind::KeyDown, event.key});
            }
        }
        return keys;
    }

    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlInput> _input;
};

struct ButtonCase {
    const char* name;
    SDL_GameControllerButton button;
    KeyCode key; // Unknown: the game does not hear it
};

// SdlGamepadsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GamepadButtons : public SdlGamepadsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GamepadButtons, ReachTheGameAsTheirKeysDownAndUpOnce) {
    StartInput();
    // Plugged in after the input has started, so the pad is learned of from SDL's event, in the
    // poll on the next line. As a local it is unplugged at the end of the test body, before
    // TearDown removes the input.
    VirtualGamepad pad;
    static_cast<void>(Keys());
    ASSERT_EQ(_input->Gamepads().OpenCount(), 1u);

    // Down and up are polled apart, so each must yield its own single event at once; a press
    // reported only together with its release would fail.
    pad.Press(GetParam().button, true);
    const std::vector<KeyEvent> pressed = Keys();
    pad.Press(GetParam().button, false);
    const std::vector<KeyEvent> released = Keys();
    if (GetParam().key == KeyCode::Unknown) {
        EXPECT_TRUE(pressed.empty() && released.empty());
    } else {
        EXPECT_EQ(pressed, std::vector<KeyEvent>{Down(GetParam().key)});
        EXPECT_EQ(released, std::vector<KeyEvent>{Up(GetParam().key)});
    }
}

// The rows with KeyCode::Unknown are as much a part of the contract as the others: giving one of
// those buttons a key means changing its row here.
INSTANTIATE_TEST_SUITE_P(Buttons, GamepadButtons,
                         ::testing::Values(ButtonCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
                                           ButtonCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
                                           ButtonCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
                                           ButtonCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
                                           ButtonCase{"A", SDL_CONTROLLER_BUTTON_A, KeyCode::Enter},
                                           ButtonCase{"B", SDL_CONTROLLER_BUTTON_B, KeyCode::Back},
                                           ButtonCase{"Start", SDL_CONTROLLER_BUTTON_START, KeyCode::P},
                                           ButtonCase{"X", SDL_CONTROLLER_BUTTON_X, KeyCode::Unknown},
                                           ButtonCase{"Y", SDL_CONTROLLER_BUTTON_Y, KeyCode::Unknown},
                                           ButtonCase{"Back", SDL_CONTROLLER_BUTTON_BACK, KeyCode::Unknown},
                                           ButtonCase{"Guide", SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::Unknown},
                                           ButtonCase{"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                      KeyCode::Unknown}),
                         [](const ::testing::TestParamInfo<ButtonCase>& row) { return std::string(row.param.name); });

// The value is where the first push puts the axis, and its sign tells the side; key is what that
// side must press.
struct StickCase {
    const char* name;
    SDL_GameControllerAxis axis;
    Sint16 value;
    KeyCode key;
};

class GamepadStick : public SdlGamepadsTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(GamepadStick, APushHeldAndWiggledIsOneKeyDownAndComingBackIsOneKeyUp) {
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());

    // A hand on a stick is never still: every poll below sees it at another place on the same side.
    const int sign = GetParam().value < 0 ? -1 : 1;
    std::vector<KeyEvent> pushed;
    // Depths are distances from the centre, and sign puts them back on the tested side. For Left,
    // -32768 * -1 gives 32768, which fits an int but not a Sint16; multiplied by the sign again it
    // is -32768 and the cast is exact. The later depths fall as low as 20000 and must neither
    // release the key nor press it again.
    for (const int depth : {GetParam().value * sign, 32767, 24000, 30000, 20000}) {
        pad.Move(GetParam().axis, static_cast<Sint16>(depth * sign));
        for (const KeyEvent& key : Keys()) {
            pushed.push_back(key);
        }
    }
    // Five polls went into this list, and one Down is all they may produce together.
    EXPECT_EQ(pushed, std::vector<KeyEvent>{Down(GetParam().key)});

    pad.Move(GetParam().axis, 0);
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Up(GetParam().key)});
}

// On SDL's vertical axis negative is up. Left and Right start at the very ends of the Sint16
// range, Up and Down at 20000 from the centre.
INSTANTIATE_TEST_SUITE_P(Sides, GamepadStick,
                         ::testing::Values(StickCase{"Left", SDL_CONTROLLER_AXIS_LEFTX, -32768, KeyCode::Left},
                                           StickCase{"Right", SDL_CONTROLLER_AXIS_LEFTX, 32767, KeyCode::Right},
                                           StickCase{"Up", SDL_CONTROLLER_AXIS_LEFTY, -20000, KeyCode::Up},
                                           StickCase{"Down", SDL_CONTROLLER_AXIS_LEFTY, 20000, KeyCode::Down}),
                         [](const ::testing::TestParamInfo<StickCase>& row) { return std::string(row.param.name); });

TEST_F(SdlGamepadsTest, AStickInsideItsDeadZoneAndTheOtherAxesPressNothing) {
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());
    std::vector<KeyEvent> heard;
    // The largest value that is not yet a push. It is tried on both sides of the centre, beside
    // 3000 as a small drift.
    const Sint16 justShort = SdlGamepads::kStickPushed - 1;
    for (const Sint16 value : {static_cast<Sint16>(3000), justShort, static_cast<Sint16>(-justShort)}) {
        for (const SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
            pad.Move(axis, value);
            for (const KeyEvent& key : Keys()) {
                heard.push_back(key);
            }
            // Centres this axis so that the next one is tested alone. No poll follows directly,
            // but nothing is lost: an event caused by the centring would come out of the next
            // Keys() call and land in heard.
            pad.Move(axis, 0);
        }
    }
    // The right stick and both triggers go to their full 32767 and must still be silent, so it is
    // the axis that rules them out and not the distance.
    for (const SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                              SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        pad.Move(axis, 32767);
        for (const KeyEvent& key : Keys()) {
            heard.push_back(key);
        }
    }
    // The message is only built when the check fails, that is when heard holds something, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(heard.empty()) << heard.size() << " key events, the first " << heard.front();
}

// Two limits keep a stick resting near one of them from flickering between down and up. Going
// through the values: kStickPushed itself presses, kStickReleased itself still holds, one less
// lets go, and after that kStickPushed - 1 is too little to press again.
TEST_F(SdlGamepadsTest, APushedStickIsLetGoOnlyOnceBackInsideTheDeadZone) {
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kStickPushed);
    ASSERT_EQ(Keys(), std::vector<KeyEvent>{Down(KeyCode::Right)});

    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kStickReleased);
    EXPECT_TRUE(Keys().empty()) << "between the dead zone and a push it is still held";
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kStickReleased - 1);
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Up(KeyCode::Right)});
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kStickPushed - 1);
    EXPECT_TRUE(Keys().empty()) << "let go, it takes a whole push again";
}

// Both moves are full swings with no poll at the centre between them, so one poll has to report
// two changes. The order matters: the old side goes up before the new one goes down, and the game
// does not see both held at once.
TEST_F(SdlGamepadsTest, AStickFlungAcrossLetsGoOfOneSideAndPushesTheOther) {
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());
    pad.Move(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    ASSERT_EQ(Keys(), std::vector<KeyEvent>{Down(KeyCode::Up)});
    pad.Move(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_EQ(Keys(), (std::vector<KeyEvent>{Up(KeyCode::Up), Down(KeyCode::Down)}));
}

// The key is down as long as at least one source holds it. The stick joining the D-pad adds no
// second Down, the D-pad leaving gives no Up, and only the last source to let go ends the press.
TEST_F(SdlGamepadsTest, TheDpadAndTheStickOnOneSideAreOneKeyHeldUntilBothLetGo) {
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_EQ(Keys(), std::vector<KeyEvent>{Down(KeyCode::Left)});
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_TRUE(Keys().empty());
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(Keys().empty()) << "the stick still holds it";
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Up(KeyCode::Left)});
}

TEST_F(SdlGamepadsTest, APadPluggedInBeforeTheStartIsOpenedOnceAndPlays) {
    // Exists before the input does, so both the start of the input and SDL's queued event could
    // open it. StartInput is not used because it polls, and the count must be read once before
    // that.
    VirtualGamepad pad;
    _input = std::make_unique<SdlInput>(*_window);
    EXPECT_EQ(_input->Gamepads().OpenCount(), 1u) << "opened before SDL's event for it is read";
    static_cast<void>(Keys());
    EXPECT_EQ(_input->Gamepads().OpenCount(), 1u) << "SDL's event for it opens it no second time";
    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Down(KeyCode::Enter)});
}

TEST_F(SdlGamepadsTest, PadsComeAndGoWhileTheGameRunsAndTheOthersPlayOn) {
    StartInput();
    EXPECT_EQ(_input->Gamepads().OpenCount(), 0u);
    // Held by pointer so that the test can unplug it halfway with reset(); the other pads stay
    // until the test ends.
    auto first = std::make_unique<VirtualGamepad>("First pad");
    VirtualGamepad second("Second pad");
    static_cast<void>(Keys());
    EXPECT_EQ(_input->Gamepads().OpenCount(), 2u);

    first->Press(SDL_CONTROLLER_BUTTON_B, true);
    second.Press(SDL_CONTROLLER_BUTTON_START, true);
    // The presses come from two pads in one poll, so their order is not fixed and the list is
    // sorted before comparing.
    EXPECT_EQ(InKeyOrder(Keys()), (std::vector<KeyEvent>{Down(KeyCode::Back), Down(KeyCode::P)}));

    // Unplugged with B still down. No release will come from the pad itself, so the input has to
    // supply the Up, or the game would keep Back pressed.
    first.reset();
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Up(KeyCode::Back)}) << "the key the pulled pad held is let go, once";
    EXPECT_EQ(_input->Gamepads().OpenCount(), 1u);

    second.Press(SDL_CONTROLLER_BUTTON_START, false);
    second.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // No sorting here: both actions come from the same pad, and the release was made before the
    // press.
    EXPECT_EQ(Keys(), (std::vector<KeyEvent>{Up(KeyCode::P), Down(KeyCode::Down)}));

    // The count returns to two, the second and the third pad. The second still holds its D-pad
    // down, which must not show up again when the third presses A.
    VirtualGamepad third("Third pad");
    static_cast<void>(Keys());
    EXPECT_EQ(_input->Gamepads().OpenCount(), 2u) << "a pad plugged in while the game runs is opened";
    third.Press(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Keys(), std::vector<KeyEvent>{Down(KeyCode::Enter)});
}

TEST_F(SdlGamepadsTest, AGameWithoutTheFocusHearsNoPad) {
    // Takes back what SetUp allowed, so SDL applies its own rule for windows without focus again.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    StartInput();
    VirtualGamepad pad;
    static_cast<void>(Keys());
    // Confirms the condition the test is about: no window has the keyboard focus when the pad is
    // pressed.
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(Keys().empty()) << "the player is in another window, as for the keyboard";
}

} // namespace
