/*
 * Plays the step list as a chain: StartTransform works out once how the time is shared among the
 * moves, then PerformNextTransform launches steps until one has to be waited for. It is entered
 * again from that step's tween completion or from a delayed call, and `_currentTransformIndex`
 * carries the place in the list between entries. UpdateToFinalTransform stands apart from this
 * chain and neither reads nor changes the index.
 */
#include "effects/ImageTransformAnimation.h"

#include <cmath>

#include "effects/ImageRotateAnimation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace zelvoria {

namespace {

using Step = ImageTransformAnimationData;

// How much of the move budget a move takes: its length over its duration. A move with no
// duration is given no share, and takes no time.
float Weight(engine::Vector3 from, const Step& step) {
    // A length of 100 with a duration of 2 weighs 50; the check also keeps a zero duration from
    // dividing.
    return step.duration > 0 ? engine::Vector3::Distance(from, step.data) / step.duration : 0.0f;
}

} // namespace

void ImageTransformAnimation::Start() {
    if (_autoStart) {
        StartTransform();
    }
}

void ImageTransformAnimation::StartTransform() {
    if (_animationStarted) {
        return;
    }
    _transform = transform();
    _transform->SetPosition(_initialPosition);
    // An empty list only places the object. `_animationStarted` stays false, so a later call can
    // still start once steps have been added, and PerformNextTransform never gets to index an
    // empty list.
    if (_transformData.empty()) {
        return;
    }

    // Walks the planned path without moving anything: each move is measured from the target of the
    // move before it, the first from the starting position.
    engine::Vector3 point = _transform->position();
    float waiting = 0;
    for (const Step& step : _transformData) {
        if (step.transformType == Step::TransformType::Move) {
            _totalAdjustedDistanceToMove += Weight(point, step);
            point = step.data;
        } else if (step.waitForCompletion) {
            // Turns and zooms that are not waited for overlap other steps, so they take nothing
            // from the time left to the moves.
            waiting += step.duration;
        }
    }
    // With nothing to share out (no move has a length) every move takes no time.
    _animationMoveSpeed = waiting < _totalDuration && _totalAdjustedDistanceToMove > 0
                              ? (_totalDuration - waiting) / _totalAdjustedDistanceToMove
                              : 0.0f;

    _animationStarted = true;
    PerformNextTransform();
}

float ImageTransformAnimation::MoveDuration(const Step& step) const {
    // With 10 s in total, 2 s of waiting and moves weighing 300 and 100, the factor is 8 / 400 =
    // 0.02 and the moves take 6 s and 2 s. The length is measured from where the object is now, so
    // in a later pass of a loop the first move is timed from where the last pass ended, not from
    // `_initialPosition`.
    return _animationMoveSpeed * Weight(_transform->position(), step);
}

void ImageTransformAnimation::PerformNextTransform() {
    if (_transform == nullptr) {
        return;
    }
    const auto count = static_cast<std::int32_t>(_transformData.size());
    // A looping list of steps that are never waited for would go round for ever in this call:
    // one pass is all it gets.
    for (std::int32_t performed = 0; performed <= count; ++performed) {
        // The loop allows one round more than there are steps, so that a list without waits and
        // without `_loop` reaches this return instead of the warning below.
        if (_currentTransformIndex >= count) {
            if (!_loop) {
                return;
            }
            _currentTransformIndex = 0;
        }
        const Step& step = _transformData[static_cast<std::size_t>(_currentTransformIndex)];
        engine::Tween tween;
        switch (step.transformType) {
        case Step::TransformType::Move: {
            // A move straight up or down, with equal x, counts as going right.
            _currentDirectionToRight = _transform->position().x <= step.data.x;
            _currentDirectionToSet = true;
            if (_autoUpdateImageRotateAnimationDirections) {
                engine::Log::Info(std::string("_currentDirectionToRight: ") +
                                  (_currentDirectionToRight ? "True" : "False"));
                UpdateImageRotateAnimationDirections();
            }
            tween = engine::Tweens::Move(_transform, step.data, MoveDuration(step)).SetEase(step.ease);
            break;
        }
        case Step::TransformType::Rotate:
            tween = engine::Tweens::Rotate(_transform, step.data, step.duration).SetEase(step.ease);
            break;
        case Step::TransformType::Zoom:
            tween = engine::Tweens::Scale(_transform, step.data, step.duration).SetEase(step.ease);
            break;
        case Step::TransformType::Wait:
            // The index has to move on before the delayed call, which resumes at the current index
            // and would otherwise repeat this wait.
            ++_currentTransformIndex;
            Invoke(&ImageTransformAnimation::PerformNextTransform, step.duration);
            return;
        default: return;
        }
        if (step.waitForCompletion) {
            engine::Ref<ImageTransformAnimation> self(this);
            tween.OnComplete([self] {
                if (ImageTransformAnimation* sequence = self.get()) {
                    // Advanced only on completion, so while a waited step's tween runs
                    // GetCurrentTransformIndex still names that step.
                    ++sequence->_currentTransformIndex;
                    sequence->PerformNextTransform();
                }
            });
            return;
        }
        ++_currentTransformIndex;
    }
    engine::Log::Warning("ImageTransformAnimation: a looping sequence needs a step that is waited for");
}

void ImageTransformAnimation::UpdateImageRotateAnimationDirections() {
    // Until the first move has been performed there is no direction to pass on, and the spinners
    // are left as they are.
    if (!_currentDirectionToSet) {
        engine::Log::Info("_currentDirectionToSet: false");
        return;
    }
    for (const engine::Ref<ImageRotateAnimation>& spinner : _imageRotateAnimations) {
        if (ImageRotateAnimation* wheel = spinner.get()) {
            if (_currentDirectionToRight) {
                wheel->RotateToRightDirection();
            } else {
                wheel->RotateToLeftDirection();
            }
        }
    }
}

void ImageTransformAnimation::AddImageRotateAnimation(ImageRotateAnimation* imageRotateAnimation) {
    _imageRotateAnimations.emplace_back(imageRotateAnimation);
}

void ImageTransformAnimation::ClearImageRotateAnimations() { _imageRotateAnimations.clear(); }

void ImageTransformAnimation::UpdateToFinalTransform() {
    if (!_canTransformFinally) {
        return;
    }
    if (_hideFinally) {
        gameObject()->SetActive(false);
        return;
    }
    engine::RectTransform* target = transform();
    const engine::Vector3 finalScale = _finalScale;
    // Half a second of flight, then 1.5 s of bounce. The callback holds the transform and a copy
    // of the scale rather than this component, so it needs nothing from the component when the
    // flight ends.
    engine::Tweens::Move(target, _finalPosition, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([object = engine::Ref<engine::RectTransform>(target), finalScale] {
            if (engine::RectTransform* moved = object.get()) {
                engine::Tweens::Scale(moved, finalScale, 1.5f).SetEase(engine::Ease::OutBounce);
            }
        });
}

} // namespace zelvoria
