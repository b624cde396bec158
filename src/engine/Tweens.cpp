/*
 * Turns each kind of animation into a getter, a setter and an end value, all in Vector3 form, so
 * the runner need not know what it is moving. Make stores them in a new TweenState and hands it to
 * the current Runtime's runner, which calls them frame by frame. Single values travel in x and
 * rotations in z. A null target yields an empty handle, on which the chained setters do nothing,
 * and the kill and query functions go to the same runner.
 */
#include "engine/Tweens.h"

#include <memory>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TweenRunner.h"

namespace engine {

namespace {

// The getter and setter capture plain pointers; the runner calls them only after finding that the
// state's target reference still holds, or that no target was set.
Tween Make(Object* target, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
           float duration, bool isRotation = false, RotateMode mode = RotateMode::Fast) {
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->targetKey = target;
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->endValue = end;
    state->duration = duration;
    state->isRotation = isRotation;
    state->rotateMode = mode;
    // Step passes over a tween until the frame number is above this one: made in frame 10, it
    // first moves in frame 11.
    state->createdFrame = Time::frameCount();
    return Runtime::Current().tweens().Add(std::move(state));
}

} // namespace

Tween Tweens::Move(RectTransform* target, Vector3 end, float duration) {
    if (target == nullptr) {
        return {};
    }
    return Make(
        target, [target] { return target->position(); }, [target](const Vector3& v) { target->SetPosition(v); }, end,
        duration);
}

Tween Tweens::MoveX(RectTransform* target, float endX, float duration) {
    if (target == nullptr) {
        return {};
    }
    return Make(
        target,
        [target] {
            // The unused parts are 0 here and in the end value, so their change is 0 as well.
            return Vector3{target->position().x, 0, 0};
        },
        [target](const Vector3& v) {
            // Reads the position afresh at each step, so that something else may move y meanwhile
            // without being overwritten.
            Vector3 position = target->position();
            position.x = v.x;
            target->SetPosition(position);
        },
        {endX, 0, 0}, duration);
}

Tween Tweens::Rotate(RectTransform* target, float endDegrees, float duration, RotateMode mode) {
    if (target == nullptr) {
        return {};
    }
    // The rotation flag makes the runner fold the change in z to at most half a turn in Fast mode;
    // with FastBeyond360 the full difference stays.
    return Make(
        target,
        [target] {
            return Vector3{0, 0, target->rotation()};
        },
        [target](const Vector3& v) { target->SetRotation(v.z); }, {0, 0, endDegrees}, duration, true, mode);
}

Tween Tweens::Rotate(RectTransform* target, Vector3 endEuler, float duration, RotateMode mode) {
    // Only z is used; x and y of the angles are dropped.
    return Rotate(target, endEuler.z, duration, mode);
}

Tween Tweens::LocalRotate(RectTransform* target, float endDegrees, float duration, RotateMode mode) {
    if (target == nullptr) {
        return {};
    }
    // Works like Rotate, but on the transform's own localRotation field.
    return Make(
        target,
        [target] {
            return Vector3{0, 0, target->localRotation};
        },
        [target](const Vector3& v) { target->localRotation = v.z; }, {0, 0, endDegrees}, duration, true, mode);
}

Tween Tweens::LocalRotate(RectTransform* target, Vector3 endEuler, float duration, RotateMode mode) {
    return LocalRotate(target, endEuler.z, duration, mode);
}

Tween Tweens::Scale(RectTransform* target, Vector3 end, float duration) {
    if (target == nullptr) {
        return {};
    }
    return Make(
        target, [target] { return target->localScale; }, [target](const Vector3& v) { target->localScale = v; }, end,
        duration);
}

Tween Tweens::Scale(RectTransform* target, float end, float duration) {
    // The same factor goes to all three axes.
    return Scale(target, {end, end, end}, duration);
}

Tween Tweens::Fade(Graphic* target, float endAlpha, float duration) {
    if (target == nullptr) {
        return {};
    }
    // Alpha travels in x, and the setter writes nothing but alpha, so a colour changed during the
    // fade keeps its other channels.
    return Make(
        target,
        [target] {
            return Vector3{target->color.a, 0, 0};
        },
        [target](const Vector3& v) { target->color.a = v.x; }, {endAlpha, 0, 0}, duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // Calling an empty std::function throws, so no tween is made from one.
    if (!getter || !setter) {
        return {};
    }
    // With no target the runner treats the tween as live and shown until it completes or is
    // killed. Kill by target cannot find it, so stopping it early takes the handle or KillAll,
    // unless SetTarget gives it a target.
    return Make(
        nullptr,
        [getter = std::move(getter)] {
            return Vector3{getter(), 0, 0};
        },
        [setter = std::move(setter)](const Vector3& v) { setter(v.x); }, {end, 0, 0}, duration);
}

int Tweens::Kill(const Object* target) { return Runtime::Current().tweens().Kill(target); }

void Tweens::KillAll() { Runtime::Current().tweens().KillAll(); }

bool Tweens::IsTweening(const Object* target) { return Runtime::Current().tweens().IsTweening(target); }

} // namespace engine
