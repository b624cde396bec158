#include "platform/sdl/SdlGamepads.h"

#include "engine/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

using engine::InputEvent;
using engine::KeyCode;

namespace {

std::string NameOf(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name != nullptr ? name : "unnamed";
}

} // namespace

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        throw std::runtime_error(std::string("Could not start SDL's game controllers: ") + SDL_GetError());
    }
    // SDL also queues an "added" event for each of these; Open leaves a pad it already has alone.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        Open(index);
    }
}

SdlGamepads::~SdlGamepads() {
    _pads.clear(); // closed while the subsystem still runs
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::IsGamepadEvent(Uint32 type) {
    switch (type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
    }
}

KeyCode SdlGamepads::KeyCodeOf(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Enter;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::P;
    default: return KeyCode::Unknown;
    }
}

void SdlGamepads::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = Find(event.cbutton.which);
        const KeyCode key = KeyCodeOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (pad != nullptr && key != KeyCode::Unknown) {
            Press(*pad, key, event.type == SDL_CONTROLLERBUTTONDOWN, out);
        }
        return;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = Find(event.caxis.which)) {
            MoveStick(*pad, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value, out);
        }
        return;
    default: return;
    }
}

void SdlGamepads::Open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
        return; // a joystick SDL has no button layout for: its buttons would mean nothing
    }
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
        return;
    }
    Pad pad;
    pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!pad.controller) {
        engine::Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller.get()));
    engine::Log::Info("Gamepad connected: " + NameOf(pad.controller.get()));
    _pads.push_back(std::move(pad));
}

void SdlGamepads::Close(SDL_JoystickID id) {
    const auto found = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& pad) { return pad.id == id; });
    if (found == _pads.end()) {
        return;
    }
    // SDL has let go of its buttons and centred its stick just before: the keys it held are up.
    engine::Log::Info("Gamepad disconnected: " + NameOf(found->controller.get()));
    _pads.erase(found);
}

SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
    const auto found = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& pad) { return pad.id == id; });
    return found != _pads.end() ? &*found : nullptr;
}

// The D-pad and the stick may hold the same key at once: the game sees it go down with the first
// and up with the last, as with a single key.
void SdlGamepads::Press(Pad& pad, KeyCode key, bool down, std::vector<InputEvent>& out) {
    const auto holders = std::count(pad.held.begin(), pad.held.end(), key);
    InputEvent event;
    event.key = key;
    if (down) {
        pad.held.push_back(key);
        if (holders == 0) {
            event.kind = InputEvent::Kind::KeyDown;
            out.push_back(event);
        }
        return;
    }
    const auto holder = std::find(pad.held.begin(), pad.held.end(), key);
    if (holder == pad.held.end()) {
        return;
    }
    pad.held.erase(holder);
    if (holders == 1) {
        event.kind = InputEvent::Kind::KeyUp;
        out.push_back(event);
    }
}

void SdlGamepads::MoveStick(Pad& pad, SDL_GameControllerAxis axis, Sint16 value, std::vector<InputEvent>& out) {
    StickSide* side = nullptr;
    KeyCode negative = KeyCode::Unknown;
    KeyCode positive = KeyCode::Unknown;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        side = &pad.x;
        negative = KeyCode::Left;
        positive = KeyCode::Right;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        side = &pad.y; // SDL's y grows downwards
        negative = KeyCode::Up;
        positive = KeyCode::Down;
    } else {
        return;
    }
    // A stick sends a stream of positions while it moves: only crossing into or out of a side is
    // a key going down or up, so a push is one step however long it is held.
    const int position = value;
    StickSide next = StickSide::Centre;
    if (position >= kStickPushed || (*side == StickSide::Positive && position >= kStickReleased)) {
        next = StickSide::Positive;
    }
    if (position <= -kStickPushed || (*side == StickSide::Negative && position <= -kStickReleased)) {
        next = StickSide::Negative;
    }
    if (next == *side) {
        return;
    }
    if (*side != StickSide::Centre) {
        Press(pad, *side == StickSide::Positive ? positive : negative, false, out);
    }
    if (next != StickSide::Centre) {
        Press(pad, next == StickSide::Positive ? positive : negative, true, out);
    }
    *side = next;
}

} // namespace platform
