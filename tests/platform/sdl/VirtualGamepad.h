#pragma once
// A gamepad that exists only in SDL (its virtual joystick), laid out as a game controller, so tests
// can plug one in, press its buttons, push its stick and pull it out again.

#include <SDL.h>
#include <stdexcept>
#include <string>

namespace testing_support {

class VirtualGamepad {
public:
    explicit VirtualGamepad(const char* name = "Virtual pad") {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&description);
        if (index < 0) {
            throw std::runtime_error(std::string("cannot attach a virtual gamepad: ") + SDL_GetError());
        }
        _joystick = SDL_JoystickOpen(index);
        if (_joystick == nullptr) {
            SDL_JoystickDetachVirtual(index);
            throw std::runtime_error(std::string("cannot open the virtual gamepad: ") + SDL_GetError());
        }
        _id = SDL_JoystickInstanceID(_joystick);
    }
    ~VirtualGamepad() { Unplug(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Felt by SDL at its next look at the joysticks, as the next poll of events makes it.
    void Press(SDL_GameControllerButton button, bool down) const {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Move(SDL_GameControllerAxis axis, Sint16 value) const { SDL_JoystickSetVirtualAxis(_joystick, axis, value); }

    void Unplug() {
        if (_joystick == nullptr) {
            return;
        }
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        // Virtual joysticks are detached by their place in SDL's list, which moves as others go.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == _id) {
                SDL_JoystickDetachVirtual(index);
                break;
            }
        }
    }

    [[nodiscard]] SDL_JoystickID Id() const { return _id; }

private:
    SDL_Joystick* _joystick = nullptr;
    SDL_JoystickID _id = -1;
};

} // namespace testing_support
