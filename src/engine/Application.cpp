/*
 * Takes the focus flag from the current Runtime's input state, if there is one.
 */
#include "engine/Application.h"

#include "engine/Runtime.h"

namespace engine {

bool Application::isFocused() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr || runtime->inputState().Focused();
}

} // namespace engine
