/*
 * Answers static input queries from the current runtime's input state, looked up afresh on each
 * call. With no current runtime, key and pointer queries answer false and the position is a
 * default Vector2, so callers need no check of their own.
 */
#include "engine/Input.h"

#include "engine/InputState.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
const InputState* State() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? nullptr : &runtime->inputState();
}
} // namespace

bool Input::GetKeyDown(KeyCode key) { return State() != nullptr && State()->KeyDown(key); }
bool Input::GetKey(KeyCode key) { return State() != nullptr && State()->Key(key); }
bool Input::GetKeyUp(KeyCode key) { return State() != nullptr && State()->KeyUp(key); }
bool Input::GetPointerDown() { return State() != nullptr && State()->PointerDown(); }
bool Input::GetPointer() { return State() != nullptr && State()->Pointer(); }
bool Input::GetPointerUp() { return State() != nullptr && State()->PointerUp(); }
Vector2 Input::pointerPosition() { return State() == nullptr ? Vector2{} : State()->PointerPosition(); }

} // namespace engine
