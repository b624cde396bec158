/*
 * Chains two tweens into a pulse: the end of the grow starts the shrink and, when looping, the end
 * of the shrink starts the next grow. The scale to shrink back to is captured by each callback, so
 * a running pulse keeps its own, while `_scaleTo` is read afresh at every grow.
 */
#include "effects/ImageScaleAnimation.h"

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"

namespace zelvoria {

void ImageScaleAnimation::Start() {
    TakeBaseScale();
    if (_autoStart) {
        StartScale(_originalScale);
    }
}

void ImageScaleAnimation::TakeBaseScale() {
    _originalScale = transform()->localScale;
    // A current scale of 2 with a factor of 1.5 gives a target of 3.
    _scaleTo = _originalScale * _scaleFactor;
    stopped = false;
}

void ImageScaleAnimation::StartScale() { StartScale(_originalScale); }

void ImageScaleAnimation::StartScale(engine::Vector3 scaleBackTo) {
    engine::Ref<ImageScaleAnimation> self(this);
    engine::Tweens::Scale(transform(), _scaleTo, _scaleAnimationDuration)
        .SetEase(_easeTypeScale)
        .SetDelay(_animateScaleWithDelay ? _scaleAnimationDelay : 0.0f)
        .OnComplete([self, scaleBackTo] {
            // `stopped` is looked at only between tweens, so a Stop during the grow leaves the
            // object at the grown scale.
            if (ImageScaleAnimation* pulse = self.get(); pulse != nullptr && !pulse->stopped) {
                pulse->ScaleBack(scaleBackTo);
            }
        });
}

void ImageScaleAnimation::ScaleBack(engine::Vector3 scaleBackTo) {
    engine::Ref<ImageScaleAnimation> self(this);
    engine::Tweens::Scale(transform(), scaleBackTo, _scaleAnimationBackDuration)
        .SetEase(_easeTypeScaleBack)
        .SetDelay(_animateScaleBackWithDelay ? _scaleAnimationBackDelay : 0.0f)
        .OnComplete([self, scaleBackTo] {
            if (ImageScaleAnimation* pulse = self.get(); pulse != nullptr && pulse->_animateLoop && !pulse->stopped) {
                pulse->StartScale(scaleBackTo);
            }
        });
}

void ImageScaleAnimation::RecalculateAndStartScale() {
    TakeBaseScale();
    StartScale(_originalScale);
}

float ImageScaleAnimation::GetAnimationDuration() const {
    // Covers one grow and one shrink even when looping: 0.3 s + 0.2 s with a 0.1 s first delay
    // gives 0.6 s.
    float duration = _scaleAnimationDuration + _scaleAnimationBackDuration;
    if (_animateScaleWithDelay) {
        duration += _scaleAnimationDelay;
    }
    if (_animateScaleBackWithDelay) {
        duration += _scaleAnimationBackDelay;
    }
    return duration;
}

void ImageScaleAnimation::Stop() { stopped = true; }

void ImageScaleAnimation::StopScale() {
    stopped = false;
    engine::Tweens::Kill(transform());
}

} // namespace zelvoria
