#pragma once
// Input as a backend reports it to the engine, once a frame. Positions are window pixels with the
// origin at the top-left corner.

#include <vector>

#include "engine/Vector2.h"

namespace engine {

enum class KeyCode { Unknown, Back, C, N, Space, Enter, Left, Right, Up, Down, P, F1 };

struct InputEvent {
    // FocusLost: the player switched to another window or minimised this one; FocusGained: back.
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Quit, Resized, FocusLost, FocusGained };
    Kind kind = Kind::PointerDown;
    float x = 0, y = 0;             // pointer events
    KeyCode key = KeyCode::Unknown; // key events; the system back key and Escape are KeyCode::Back
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Everything that happened since the last call, in order.
    [[nodiscard]] virtual std::vector<InputEvent> Poll() = 0;
};

// This frame's input as the game reads it (filled in the input phase of the frame). Down and Up are true
// only in the frame the key or pointer changed; pointer positions are window pixels, origin at
// the top-left corner. The system back key and Escape are KeyCode::Back.
class Input {
public:
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool GetPointerDown();
    [[nodiscard]] static bool GetPointer();
    [[nodiscard]] static bool GetPointerUp();
    [[nodiscard]] static Vector2 pointerPosition();
};

} // namespace engine
