#pragma once
// Input as a backend reports it to the engine, once a frame. Positions are window pixels with the
// origin at the top-left corner.

#include <vector>

namespace engine {

enum class KeyCode { Unknown, Back, C, N, Space, Enter, Left, Right, Up, Down };

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Quit, Resized };
    Kind kind = Kind::PointerDown;
    float x = 0, y = 0;          // pointer events
    KeyCode key = KeyCode::Unknown; // key events; the system back key and Escape are KeyCode::Back
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Everything that happened since the last call, in order.
    [[nodiscard]] virtual std::vector<InputEvent> Poll() = 0;
};

} // namespace engine
