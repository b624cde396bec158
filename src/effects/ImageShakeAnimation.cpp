/*
 * Rocks the object by a chain of relative turns, in which the completion of each swing flips
 * `_turnClockWise` and launches the next. That flag is shared with ToggleShakeDirection, so the
 * chain carries on from whichever direction was set last.
 */
#include "effects/ImageShakeAnimation.h"

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"

namespace zelvoria {

void ImageShakeAnimation::Start() {
    _turnClockWise = _rotateClockwiseDirection;
    if (_autoStart) {
        StartToShake();
    }
}

// Half a swing first, to centre the rocking on the rest angle: with 60 degrees and a clockwise
// start the angle goes 0, -30, +30, -30.
void ImageShakeAnimation::StartToShake() { ShakeToDirection(_turnClockWise, _animateRotateDegree / 2); }

void ImageShakeAnimation::ToggleShakeDirection(float degree) {
    _turnClockWise = !_turnClockWise;
    ShakeToDirection(_turnClockWise, degree);
}

void ImageShakeAnimation::StopRotate() { engine::Tweens::Kill(transform()); }

void ImageShakeAnimation::ShakeToDirection(bool clockwise, float degree) {
    engine::RectTransform* target = transform();
    // Turns are relative, so two running at once would add up.
    engine::Tweens::Kill(target);
    engine::Ref<ImageShakeAnimation> self(this);
    engine::Tweens::LocalRotate(target, clockwise ? -degree : degree, _animateDuration,
                                engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            // The component may be gone while its object (the tween's target) lives on.
            if (ImageShakeAnimation* shaker = self.get()) {
                shaker->_turnClockWise = !shaker->_turnClockWise;
                shaker->ShakeToDirection(shaker->_turnClockWise, shaker->_animateRotateDegree);
            }
        });
}

} // namespace zelvoria
