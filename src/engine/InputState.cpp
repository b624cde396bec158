/*
 * Folds input events into flags for one frame and state that lasts. BeginFrame must run before the
 * frame's Apply calls: it clears the down and up flags, while held keys, pointer position and
 * focus carry over.
 */
#include "engine/InputState.h"

namespace engine {

void InputState::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    _pointerDown = false;
    _pointerUp = false;
}

void InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
        // A repeated KeyDown for a key still held is not a new press, so the down flag stays unset
        // until a KeyUp comes between.
        if (!_held[Index(event.key)]) {
            _down[Index(event.key)] = true;
        }
        _held[Index(event.key)] = true;
        break;
    case InputEvent::Kind::KeyUp:
        _up[Index(event.key)] = true;
        _held[Index(event.key)] = false;
        break;
    case InputEvent::Kind::PointerDown:
        _pointerDown = true;
        _pointerHeld = true;
        _pointer = {event.x, event.y};
        break;
    case InputEvent::Kind::PointerUp:
        _pointerUp = true;
        _pointerHeld = false;
        _pointer = {event.x, event.y};
        break;
    case InputEvent::Kind::PointerMove: _pointer = {event.x, event.y}; break;
    case InputEvent::Kind::FocusLost: _focused = false; break;
    case InputEvent::Kind::FocusGained: _focused = true; break;
    case InputEvent::Kind::Quit:
    case InputEvent::Kind::Resized: break;
    }
}

} // namespace engine
