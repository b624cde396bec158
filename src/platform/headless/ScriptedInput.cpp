/*
 * Turns scripted actions into events on one queue guarded by a mutex. The named helpers all end in
 * Queue, which appends under the lock, and Poll empties the queue in one step.
 */
#include "platform/headless/ScriptedInput.h"

namespace platform {

using engine::InputEvent;

void ScriptedInput::Queue(InputEvent event) {
    std::lock_guard lock(_mutex);
    _queued.push_back(event);
}

void ScriptedInput::PointerDown(float x, float y) {
    // Fields that mean nothing for a kind get a filler: Unknown for the key here, 0 for the
    // position of key events.
    Queue({InputEvent::Kind::PointerDown, x, y, engine::KeyCode::Unknown});
}
void ScriptedInput::PointerUp(float x, float y) {
    Queue({InputEvent::Kind::PointerUp, x, y, engine::KeyCode::Unknown});
}
void ScriptedInput::PointerMove(float x, float y) {
    Queue({InputEvent::Kind::PointerMove, x, y, engine::KeyCode::Unknown});
}
void ScriptedInput::KeyDown(engine::KeyCode key) { Queue({InputEvent::Kind::KeyDown, 0, 0, key}); }
void ScriptedInput::KeyUp(engine::KeyCode key) { Queue({InputEvent::Kind::KeyUp, 0, 0, key}); }

void ScriptedInput::Back() {
    KeyDown(engine::KeyCode::Back);
    KeyUp(engine::KeyCode::Back);
}

void ScriptedInput::Quit() { Queue({InputEvent::Kind::Quit, 0, 0, engine::KeyCode::Unknown}); }

void ScriptedInput::FocusLost() { Queue({InputEvent::Kind::FocusLost, 0, 0, engine::KeyCode::Unknown}); }

void ScriptedInput::FocusGained() { Queue({InputEvent::Kind::FocusGained, 0, 0, engine::KeyCode::Unknown}); }

std::vector<InputEvent> ScriptedInput::Poll() {
    std::lock_guard lock(_mutex);
    std::vector<InputEvent> events;
    // Swapping with an empty vector takes the whole queue at once, so an event is delivered a
    // single time and later ones wait for the next Poll.
    events.swap(_queued);
    return events;
}

std::size_t ScriptedInput::QueuedCount() const {
    std::lock_guard lock(_mutex);
    return _queued.size();
}

} // namespace platform
