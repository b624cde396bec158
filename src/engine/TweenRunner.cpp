/*
 * Holds the running tweens and steps them in Advance: each waits out its delay, reads its start
 * value, then gets values worked out from its total elapsed time, not from the value before.
 * Killing only sets a flag, and entries are erased after the loop, so callbacks may kill or add
 * tweens while the list is being walked. SecondsUntilDue uses the same elapsed times to tell how
 * long no step is needed.
 */
#include "engine/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Slack for rounding: elapsed is a sum of frame times and may fall just short of a limit, which
// would cost the tween an extra frame.
constexpr double kTimeEpsilon = 1e-6;

// The turn from `from` to `to` that is at most half a turn.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so both directions need folding: 350 to 10 gives -340
    // and becomes 20, while 10 to 350 gives 340 and becomes -20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}
} // namespace

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
    // The handle is made first because the move below leaves `state` empty.
    Tween handle{std::weak_ptr<TweenState>(state)};
    _tweens.push_back(std::move(state));
    return handle;
}

bool TweenRunner::Live(const TweenState& state) {
    if (state.killed || state.completed) {
        return false;
    }
    // A key with an empty reference means the target was destroyed.
    return state.targetKey == nullptr || state.target.get() != nullptr;
}

int TweenRunner::Kill(const Object* target) {
    int killed = 0;
    for (const auto& state : _tweens) {
        // Tweens without a target all have a null key; the null check keeps Kill(nullptr) from
        // stopping every one of them.
        if (state->targetKey == target && target != nullptr && Live(*state)) {
            state->killed = true;
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::KillAll() {
    for (const auto& state : _tweens) {
        state->killed = true;
    }
}

bool TweenRunner::IsTweening(const Object* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& state) { return state->targetKey == target && Live(*state); });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& state) { return Live(*state); }));
}

Vector3 TweenRunner::ValueAt(const TweenState& state, std::int64_t cycle, float progress) {
    switch (state.loopType) {
    case LoopType::Restart: return state.start + state.change * Easing::Evaluate(state.ease, progress);
    case LoopType::Yoyo:
        if (cycle % 2 == 0) {
            return state.start + state.change * Easing::Evaluate(state.ease, progress);
        }
        return state.start + state.change * Easing::Evaluate(state.ease, 1 - progress);
    case LoopType::Incremental:
        return state.start + state.change * (static_cast<float>(cycle) + Easing::Evaluate(state.ease, progress));
    }
    return state.start;
}

bool TweenRunner::Shown(const TweenState& state) {
    const auto* component = dynamic_cast<const Component*>(state.target.get());
    // A target that is no component, or has no game object, counts as shown, and so does having no
    // target.
    return component == nullptr || component->gameObject() == nullptr || component->gameObject()->IsActiveInHierarchy();
}

double TweenRunner::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : _tweens) {
        if (!Live(*state)) {
            continue;
        }
        if (Shown(*state) || state->createdFrame >= Time::frameCount()) {
            return 0;
        }
        if (!state->startRead) {
            soonest = std::min(soonest, state->delay - state->elapsed);
        } else if (state->loops >= 0) {
            // With delay 0.5, duration 2, 3 loops and 1.5 elapsed, 5 seconds remain. An endless
            // tween that has started on a hidden object sets no limit.
            soonest =
                std::min(soonest, state->delay + static_cast<double>(state->duration) * state->loops - state->elapsed);
        }
    }
    return std::max(0.0, soonest);
}

bool TweenRunner::Step(TweenState& state, double deltaSeconds, std::int64_t frame) {
    if (!Live(state)) {
        // Marks a tween whose target was destroyed as killed, so that Advance erases it.
        state.killed = !state.completed;
        return false;
    }
    if (state.createdFrame >= frame) {
        return false; // made in this frame: it starts in the next one
    }
    // Counts the delay too; it is subtracted again below.
    state.elapsed += deltaSeconds;
    if (state.elapsed + kTimeEpsilon < state.delay) {
        return false;
    }
    const bool startsNow = !state.startRead;
    if (!state.startRead) {
        // Read only after the delay, so the tween sets out from wherever the target is by then.
        state.start = state.getter();
        const Vector3 end = state.relative ? state.start + state.endValue : state.endValue;
        state.change = end - state.start;
        if (state.isRotation && state.rotateMode == RotateMode::Fast) {
            state.change.z = ShortestTurn(state.start.z, end.z);
        }
        state.startRead = true;
    }
    const double t = std::max(0.0, state.elapsed - state.delay);
    const double cycleSeconds = state.duration;
    const bool endless = state.loops < 0;
    // An endless tween finishes only when its duration is not positive; it then takes the end of
    // its first cycle.
    const std::int64_t cycles = endless ? 1 : state.loops;
    const bool finished =
        cycleSeconds <= 0 || (!endless && t + kTimeEpsilon >= cycleSeconds * static_cast<double>(cycles));
    if (finished) {
        // Sets the exact end of the last cycle, however far the frame overshot it.
        state.setter(ValueAt(state, cycles - 1, 1.0f));
        // The setter may have killed the tween, and a killed tween must not run its completion.
        if (state.killed) {
            return true;
        }
        // Set before the callback, so the tween already counts as over there and a Kill of its
        // target does not include it.
        state.completed = true;
        if (state.onComplete) {
            // Runs a copy, since the callback can replace onComplete through a handle while it is
            // running.
            std::function<void()> callback = state.onComplete;
            Guarded("a tween's completion", callback);
        }
        return true;
    }
    // With 1-second cycles, t = 2.5 is cycle 2 at progress 0.5.
    const auto cycle = static_cast<std::int64_t>(std::floor(t / cycleSeconds));
    const auto progress = static_cast<float>((t - static_cast<double>(cycle) * cycleSeconds) / cycleSeconds);
    state.setter(ValueAt(state, cycle, progress));
    return startsNow || Shown(state);
}

bool TweenRunner::Advance(double deltaSeconds, std::int64_t frame) {
    // Completions may start tweens (they begin next frame) or kill others (they are skipped).
    const std::size_t count = _tweens.size();
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Holds its own pointer, because a callback that adds a tween can make the vector
        // reallocate. Tweens added that way lie beyond `count`.
        std::shared_ptr<TweenState> state = _tweens[i];
        // Step stands first so that it runs even when `moved` is already true.
        moved = Step(*state, deltaSeconds, frame) || moved;
    }
    std::erase_if(_tweens, [](const auto& state) { return state->killed || state->completed; });
    return moved;
}

} // namespace engine
