/*
 * Each method locks the weak pointer to the shared TweenState and does nothing once that state is
 * gone, so a handle may outlive its tween. The setters only write fields, which the runner reads
 * when it steps the tween, and return the handle for chaining.
 */
#include "engine/Tween.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
    if (auto state = _state.lock()) {
        state->delay = seconds < 0 ? 0 : seconds;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = _state.lock()) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (auto state = _state.lock()) {
        // Any negative count is stored as -1, and 0 becomes a single cycle.
        state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto state = _state.lock()) {
        state->relative = relative;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto state = _state.lock()) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto state = _state.lock()) {
        state->target = target;
        // Kept beside the reference so that a destroyed target can still be told from having no
        // target.
        state->targetKey = target;
    }
    return *this;
}

void Tween::Kill() {
    if (auto state = _state.lock()) {
        state->killed = true;
    }
}

bool Tween::IsActive() const {
    auto state = _state.lock();
    return state && !state->killed && !state->completed;
}

bool Tween::IsComplete() const {
    auto state = _state.lock();
    return state && state->completed;
}

} // namespace engine
