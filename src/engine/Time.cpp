/*
 * Reads the game clock from the current Runtime and answers zero for a value when there is none,
 * so callers need no check of their own.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

namespace engine {

float Time::deltaTime() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? 0.0f : runtime->deltaTime();
}

float Time::time() { return static_cast<float>(timeAsDouble()); }

double Time::timeAsDouble() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? 0.0 : runtime->time();
}

std::int64_t Time::frameCount() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? 0 : runtime->frameCount();
}

} // namespace engine
