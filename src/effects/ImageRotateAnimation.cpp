#include "effects/ImageRotateAnimation.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace zelvoria {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kMaxRandomDelay = 0.5f;
} // namespace

void ImageRotateAnimation::Start() {
    if (_randomDirection) {
        // Clockwise when the whole part of 2r is even: r below one half, or exactly 1.
        const auto twice = static_cast<std::int32_t>(std::floor(2.0f * engine::Random::value()));
        _turnClockWise = twice % 2 == 0;
    } else {
        _turnClockWise = _rotateClockwiseDirection;
    }
    if (_autoStart) {
        RotateToDirection(_turnClockWise);
    }
}

void ImageRotateAnimation::RotateToRightDirection() { RotateToDirection(true); }

void ImageRotateAnimation::RotateToLeftDirection() { RotateToDirection(false); }

void ImageRotateAnimation::ToggleRotateDirection() {
    _turnClockWise = !_turnClockWise;
    RotateToDirection(_turnClockWise);
}

void ImageRotateAnimation::StartToRotate() { RotateToDirection(_turnClockWise); }

void ImageRotateAnimation::StopRotate() { engine::Tweens::Kill(transform()); }

void ImageRotateAnimation::RotateToDirection(bool clockwise) {
    engine::RectTransform* target = transform();
    engine::Tweens::Kill(target);
    // Angles grow anticlockwise, so a clockwise turn is a negative one; the whole turn is taken
    // rather than the shortest way round, which would be no turn at all.
    engine::Tweens::LocalRotate(target, clockwise ? -kFullTurn : kFullTurn, _animateDuration,
                                engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(_loops)
        .SetDelay(_randomDelay ? engine::Random::Range(0.0f, kMaxRandomDelay) : 0.0f);
}

} // namespace zelvoria
