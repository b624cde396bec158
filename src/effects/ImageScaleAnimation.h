#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Vector3.h"

namespace zelvoria {

// Pulses its object: grows its local scale to base × `_scaleFactor`, shrinks it back, and with
// `_animateLoop` grows it again. Starting a pulse leaves pulses already running alone; only
// StopScale kills (every tween on the object's transform, whoever made it).
class ImageScaleAnimation : public engine::Component {
public:
    // Scene-set.
    bool _autoStart = true;
    engine::Ease _easeTypeScale = engine::Ease::Unset;
    engine::Ease _easeTypeScaleBack = engine::Ease::Unset;
    float _scaleFactor = 1;
    bool _animateScaleWithDelay = false;
    float _scaleAnimationDelay = 0;
    float _scaleAnimationDuration = 0;
    bool _animateScaleBackWithDelay = false;
    float _scaleAnimationBackDelay = 0;
    float _scaleAnimationBackDuration = 0;
    bool _animateLoop = false;

    // No further half-pulse is to start; the one under way finishes.
    bool stopped = false;

    // First activation: takes the current local scale as the base and, with `_autoStart`, pulses.
    void Start() override;

    // A pulse that shrinks back to the base scale.
    void StartScale();
    void StartScale(engine::Vector3 scaleBackTo);
    // Takes the scale of this moment as the new base and pulses back to it: what a marker or label
    // calls each time it appears.
    void RecalculateAndStartScale();
    // Seconds one pulse takes, delays included: callers time what follows the pulse by it.
    [[nodiscard]] float GetAnimationDuration() const;
    void Stop();
    void StopScale();

    [[nodiscard]] engine::Vector3 GetOriginalScale() const { return _originalScale; }
    [[nodiscard]] engine::Vector3 GetScaleTo() const { return _scaleTo; }

private:
    void TakeBaseScale();
    void ScaleBack(engine::Vector3 scaleBackTo);

    engine::Vector3 _originalScale{1, 1, 1};
    engine::Vector3 _scaleTo{1, 1, 1};
};

} // namespace zelvoria
