#pragma once

#include "engine/Input.h"

#include <SDL.h>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The player's game controllers, read through SDL's game controller API, so any pad SDL knows
// (Xbox, PlayStation, Switch and their clones) has its buttons where the player expects them.
// They play as the keyboard's keys: the D-pad and the left stick are the arrow keys, A is Enter,
// B the back key and Start pauses (P). Pads plugged in before the start are opened at once, pads
// plugged in later as SDL tells of them, and a pad pulled out is closed, the keys it held let go.
// Main thread only.
class SdlGamepads {
public:
    // How far the stick must go from its centre (of 32767) to count as pushed, and how far back it
    // must come to count as let go: the gap keeps a stick resting near the edge from chattering.
    static constexpr Sint16 kStickPushed = 16000;
    static constexpr Sint16 kStickReleased = 8000;

    // Throws std::runtime_error when SDL's game controller subsystem cannot start.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    [[nodiscard]] static bool IsGamepadEvent(Uint32 type);
    // The game's key events for one of SDL's controller events, appended to `out`.
    void Translate(const SDL_Event& event, std::vector<engine::InputEvent>& out);

    [[nodiscard]] std::size_t OpenCount() const { return _pads.size(); }

    // The game's key for a controller button; Unknown for the buttons the game does not use.
    [[nodiscard]] static engine::KeyCode KeyCodeOf(SDL_GameControllerButton button);

private:
    // Where one axis of the left stick is: pushed one way or the other, or at rest.
    enum class StickSide { Negative, Centre, Positive };

    struct ControllerDeleter {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };

    struct Pad {
        std::unique_ptr<SDL_GameController, ControllerDeleter> controller;
        SDL_JoystickID id = -1;
        StickSide x = StickSide::Centre;
        StickSide y = StickSide::Centre;
        std::vector<engine::KeyCode> held; // keys this pad has down, once for each button or stick holding it
    };

    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    [[nodiscard]] Pad* Find(SDL_JoystickID id);
    static void Press(Pad& pad, engine::KeyCode key, bool down, std::vector<engine::InputEvent>& out);
    static void MoveStick(Pad& pad, SDL_GameControllerAxis axis, Sint16 value, std::vector<engine::InputEvent>& out);

    std::vector<Pad> _pads;
};

} // namespace platform
