/*
 * Feeds hand-made SDL events through SDL's own queue and checks which game events Poll returns, so
 * the whole translation runs without a display or a player. A test pushes events, polls once and
 * compares the number, order and contents of the results; the number matters as much as the rest,
 * since many cases are about events that must be dropped or merged. The window is real but
 * offscreen, because touch positions scale with its size and window events carry its id. The
 * fullscreen key rule is a static function and is tested without a window.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlWindow.h"

#include "support/CaseName.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

using engine::InputEvent;
using engine::KeyCode;
using platform::SdlInput;
using platform::SdlWindow;
using Kind = engine::InputEvent::Kind;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    // The driver variables must be set before the window is made, because SDL reads them when its
    // video part starts. The 400 by 800 size is what the touch tests calculate with.
    void SetUp() override {
        testing_support::UseOffscreenVideo();
        platform::SdlWindowOptions options;
        options.width = 400;
        options.height = 800;
        options.offscreen = true;
        _window = std::make_unique<SdlWindow>(options);
        _input = std::make_unique<SdlInput>(*_window);
        (void)_input->Poll(); // whatever opening the window queued
    }

    // The input was built on the window, so it goes first.
    void TearDown() override {
        _input.reset();
        _window.reset();
    }

    // Takes a copy because SDL_PushEvent wants a pointer it may write through; SDL copies the
    // event into its queue. It returns 1 when queued, 0 when a filter dropped it and a negative
    // number on error. The ASSERT leaves just this helper, so the test itself goes on after a
    // failure.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The which field names the mouse: 0 stands for an ordinary one here, while SDL_TOUCH_MOUSEID
    // marks a click that SDL made from a touch. Positions are in window coordinates, not fractions
    // as for fingers.
    static void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, so x = 0.5 means 200 in a
    // window 400 wide.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // The zeroed event leaves the modifiers empty, so a test that needs Alt must fill in its own
    // event. A nonzero repeat marks a key that is being held down.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        Push(event);
    }

    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlInput> _input;
};

TEST_F(SdlInputTest, MouseButtonDownAndUpArePointerEventsAtTheirPosition) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 120, 300);
    PushMouseButton(SDL_MOUSEBUTTONUP, 125, 310);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 120);
    EXPECT_FLOAT_EQ(events[0].y, 300);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_FLOAT_EQ(events[1].x, 125);
    EXPECT_FLOAT_EQ(events[1].y, 310);
    EXPECT_TRUE(_input->Poll().empty()) << "each event is reported once";
}

TEST_F(SdlInputTest, MouseMotionMovesThePointerAndOtherButtonsAreIgnored) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 60;
    Push(motion);
    // The right button's press must leave no event at all, which is why a single event is expected
    // below.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::PointerMove);
    EXPECT_FLOAT_EQ(events[0].x, 40);
    EXPECT_FLOAT_EQ(events[0].y, 60);
}

TEST_F(SdlInputTest, TouchCountsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // The mouse events sit at the very spots the finger touched, so nothing but their mouse id
    // tells them from real clicks. If they got through, five events would come back instead of
    // three, and one tap would act twice.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    PushMouseButton(SDL_MOUSEBUTTONUP, 300, 400, SDL_TOUCH_MOUSEID);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 200); // fractions of the 400 × 800 window
    EXPECT_FLOAT_EQ(events[0].y, 200);
    EXPECT_EQ(events[1].kind, Kind::PointerMove);
    EXPECT_FLOAT_EQ(events[1].y, 400);
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_FLOAT_EQ(events[2].x, 300);
    EXPECT_FLOAT_EQ(events[2].y, 400);
}

TEST_F(SdlInputTest, ASecondFingerDoesNotActWhileTheFirstIsDown) {
    PushFinger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    // The first finger owns the pointer until it lifts, so both events of the second are dropped
    // here. Passing on its release would tell the game that the pointer is up while the first
    // finger still presses. The positions show whose events came through: 0.1 of 400 is 40, and
    // 0.9 would be 360.
    PushFinger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    PushFinger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    PushFinger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    PushFinger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[0].x, 40);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_FLOAT_EQ(events[1].x, 40);
    EXPECT_EQ(events[2].kind, Kind::PointerDown) << "once the first lifts, the next finger takes over";
    EXPECT_FLOAT_EQ(events[2].x, 200);
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeyCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << SDL_GetKeyName(c.sdl); }

class SdlInputKeys : public SdlInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlInputKeys, KeyDownAndUpReachTheGameAsItsKeys) {
    PushKey(SDL_KEYDOWN, GetParam().sdl);
    PushKey(SDL_KEYUP, GetParam().sdl);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, GetParam().expected);
    EXPECT_EQ(events[1].kind, Kind::KeyUp);
    EXPECT_EQ(events[1].key, GetParam().expected);
}

// Several SDL keys may lead to one game key: Escape and the system's back key both give Back, and
// the main and keypad Enter both give Enter.
INSTANTIATE_TEST_SUITE_P(GameKeys, SdlInputKeys,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, KeyCode::Back}, KeyCase{SDLK_AC_BACK, KeyCode::Back},
                                           KeyCase{SDLK_c, KeyCode::C}, KeyCase{SDLK_n, KeyCode::N},
                                           KeyCase{SDLK_SPACE, KeyCode::Space}, KeyCase{SDLK_RETURN, KeyCode::Enter},
                                           KeyCase{SDLK_KP_ENTER, KeyCode::Enter}, KeyCase{SDLK_LEFT, KeyCode::Left},
                                           KeyCase{SDLK_RIGHT, KeyCode::Right}, KeyCase{SDLK_UP, KeyCode::Up},
                                           KeyCase{SDLK_DOWN, KeyCode::Down}, KeyCase{SDLK_p, KeyCode::P},
                                           KeyCase{SDLK_F1, KeyCode::F1}),
                         [](const ::testing::TestParamInfo<KeyCase>& row) {
                             // GoogleTest accepts just letters, digits and underscores in a case
                             // name, and SDL's key names can hold spaces, as "Keypad Enter" does.
                             return testing_support::CaseName(SDL_GetKeyName(row.param.sdl));
                         });

TEST_F(SdlInputTest, KeyRepeatsAndKeysTheGameDoesNotUseAreNotReported) {
    PushKey(SDL_KEYDOWN, SDLK_c);
    PushKey(SDL_KEYDOWN, SDLK_c, 1);
    PushKey(SDL_KEYDOWN, SDLK_c, 1);
    // F7 has no game key, so neither it nor the two repeats above may add an event: five pushes
    // give one down and one up.
    PushKey(SDL_KEYDOWN, SDLK_F7);
    PushKey(SDL_KEYUP, SDLK_c);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[1].kind, Kind::KeyUp);
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsOnce) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(_window->Handle());
    Push(close);
    // SDL itself sends SDL_QUIT after the close event when the last window is closed, so both
    // arrive for one click and must become a single Quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Quit);
}

struct WindowEventCase {
    const char* name;
    SDL_WindowEventID event;
    Kind expected;
};

class SdlInputWindowEvents : public SdlInputTest, public ::testing::WithParamInterface<WindowEventCase> {};

TEST_P(SdlInputWindowEvents, LosingAndRegainingThePlayersAttentionAreReported) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL stores the window event's id in a Uint8 field, hence the cast from the enum.
    event.window.event = static_cast<Uint8>(GetParam().event);
    event.window.windowID = SDL_GetWindowID(_window->Handle());
    Push(event);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, GetParam().expected);
}

// Minimizing counts as losing focus, so the game has one event to handle for both.
INSTANTIATE_TEST_SUITE_P(
    Focus, SdlInputWindowEvents,
    ::testing::Values(WindowEventCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
                      WindowEventCase{"Minimized", SDL_WINDOWEVENT_MINIMIZED, Kind::FocusLost},
                      WindowEventCase{"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained}),
    [](const ::testing::TestParamInfo<WindowEventCase>& tested) { return std::string(tested.param.name); });

// Built without the fixture because it needs window options of its own: 320 by 480 is asked for,
// and both sides must be raised to the minimum of 400 by 560.
TEST(SdlWindowMinimum, AWindowAskedForSmallerThanItsLeastSizeOpensAtThatSize) {
    testing_support::UseOffscreenVideo();
    platform::SdlWindowOptions options;
    options.width = 320;
    options.height = 480;
    options.offscreen = true;
    options.minimumWidth = 400;
    options.minimumHeight = 560;
    SdlWindow window(options);
    EXPECT_EQ(window.MinimumSize(), (std::pair<int, int>{400, 560}));
    EXPECT_EQ(window.Width(), 400);
    EXPECT_EQ(window.Height(), 560);
    // The player cannot make it smaller either.
    window.SetSize(200, 300);
    EXPECT_GE(window.Width(), 400);
    EXPECT_GE(window.Height(), 560);
}

TEST_F(SdlInputTest, ResizingReportsTheNewPixelSize) {
    _window->SetSize(500, 600);
    const auto events = _input->Poll();
    // Searched for rather than counted, since a resize may bring other window events with it. The
    // result must be compared with end() before it is read.
    const auto resized =
        std::find_if(events.begin(), events.end(), [](const InputEvent& e) { return e.kind == Kind::Resized; });
    ASSERT_NE(resized, events.end());
    EXPECT_FLOAT_EQ(resized->x, 500);
    EXPECT_FLOAT_EQ(resized->y, 600);

    // Half of 500 is 250 and half of 600 is 300; the opening size would have given 200 and 400.
    // The poll above has emptied the queue, so the touch is the one event left.
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    const auto touch = _input->Poll();
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_FLOAT_EQ(touch[0].x, 250) << "touch scales to the new size";
    EXPECT_FLOAT_EQ(touch[0].y, 300);
}

} // namespace

namespace {

struct ToggleCase {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    bool toggles;
};

class FullscreenKeys : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(FullscreenKeys, OnlyF11AndAltEnterSwitchFullscreen) {
    EXPECT_EQ(SdlInput::IsFullscreenToggle(GetParam().key, GetParam().modifiers), GetParam().toggles);
}

// F11 switches with Shift held as well as alone, whereas Enter needs an Alt key, left or right,
// and Ctrl does not stand in for it. Alt with another key, such as Space, does nothing.
INSTANTIATE_TEST_SUITE_P(Keys, FullscreenKeys,
                         ::testing::Values(ToggleCase{"F11", SDLK_F11, KMOD_NONE, true},
                                           ToggleCase{"ShiftF11", SDLK_F11, KMOD_LSHIFT, true},
                                           ToggleCase{"LeftAltEnter", SDLK_RETURN, KMOD_LALT, true},
                                           ToggleCase{"RightAltEnter", SDLK_RETURN, KMOD_RALT, true},
                                           ToggleCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_LALT, true},
                                           ToggleCase{"Enter", SDLK_RETURN, KMOD_NONE, false},
                                           ToggleCase{"CtrlEnter", SDLK_RETURN, KMOD_LCTRL, false},
                                           ToggleCase{"AltSpace", SDLK_SPACE, KMOD_LALT, false},
                                           ToggleCase{"F10", SDLK_F10, KMOD_NONE, false}),
                         [](const ::testing::TestParamInfo<ToggleCase>& row) { return std::string(row.param.name); });

TEST_F(SdlInputTest, AltEnterIsNotTheGamesEnterButPlainEnterIs) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_RETURN;
    down.key.keysym.mod = KMOD_LALT;
    Push(down);
    // The copy keeps the Alt modifier, so the release is recognised as part of the same shortcut.
    // Were it reported, the game would get an Enter release for a press it never saw.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    Push(up);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    const auto events = _input->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Enter);
}

} // namespace
