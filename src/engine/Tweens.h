#pragma once

#include <functional>

#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace engine {

class Graphic;
class Object;
class RectTransform;

// Making tweens on the running engine. Every tween starts in the frame after it is made, eases
// with OutQuad unless told otherwise, and is found again by its target (the transform or graphic
// it moves) for Kill.
class Tweens {
public:
    // World position of the pivot (z is ignored).
    static Tween Move(RectTransform* target, Vector3 end, float duration);
    // World x only; y stays wherever it is in each frame.
    static Tween MoveX(RectTransform* target, float endX, float duration);
    // World rotation (z degrees), the shortest way unless FastBeyond360.
    static Tween Rotate(RectTransform* target, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(RectTransform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(RectTransform* target, float endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(RectTransform* target, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(RectTransform* target, Vector3 end, float duration);
    static Tween Scale(RectTransform* target, float end, float duration);
    // Alpha of a graphic's colour; the other channels stay.
    static Tween Fade(Graphic* target, float endAlpha, float duration);
    // Any float, through a getter and a setter (no target unless SetTarget is called).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);

    // Stops every tween of `target` where it is; no completion runs. Answers how many stopped.
    static int Kill(const Object* target);
    static void KillAll();
    [[nodiscard]] static bool IsTweening(const Object* target);
};

} // namespace engine
