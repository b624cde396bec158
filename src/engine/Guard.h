#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// Game code called by the frame (hooks, delayed calls, tween completions, posted work) must not
// take the frame down: a failure is logged and the frame carries on with the next call.
template <class F>
void Guarded(std::string_view where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(where));
    }
}

// The same, for hot paths: the description is only built when something failed.
template <class Describe, class F>
void GuardedLazy(Describe&& describe, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + describe() + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + describe());
    }
}

} // namespace engine
