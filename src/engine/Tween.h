#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {

enum class LoopType {
    Restart,     // every cycle runs from the start value to the end value
    Yoyo,        // cycles run forwards and backwards by turns
    Incremental, // every cycle goes on from where the last one ended
};

enum class RotateMode {
    Fast,          // the shortest way round (at most 180°)
    FastBeyond360, // exactly the difference asked for: a −360 turn is one full turn
};

// One running tween, owned by the tween runner; game code holds it through Tween.
struct TweenState {
    Ref<Object> target;
    const Object* targetKey = nullptr; // compared only
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 endValue;
    Vector3 start;
    Vector3 change;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool isRotation = false;
    RotateMode rotateMode = RotateMode::Fast;
    std::function<void()> onComplete;
    double elapsed = 0;
    std::int64_t createdFrame = 0;
    bool startRead = false;
    bool killed = false;
    bool completed = false;
};

// A handle to a tween, for setting it up right after it is made and for killing it later. Once
// the tween is over the handle does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    // Seconds to wait before the tween starts; its start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Number of cycles in all (−1: endless).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs once, after the last cycle; never for a killed tween.
    Tween& OnComplete(std::function<void()> callback);
    // What Tweens::Kill(target) finds it by; the tween is dropped when the target is destroyed.
    Tween& SetTarget(Object* target);

    // Stops where it is; the completion callback does not run.
    void Kill();
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsComplete() const;

private:
    std::weak_ptr<TweenState> _state;
};

} // namespace engine
