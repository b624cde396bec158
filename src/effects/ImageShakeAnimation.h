#pragma once

#include "engine/Component.h"

namespace zelvoria {

// Rocks its object between +half and −half of `_animateRotateDegree` about its rest angle, one
// swing every `_animateDuration` seconds, for ever. Every swing kills every tween on the
// object's transform first, whoever made it.
class ImageShakeAnimation : public engine::Component {
public:
    // Scene-set.
    bool _autoStart = true;
    float _animateDuration = 0;            // seconds per swing
    bool _rotateClockwiseDirection = true; // direction of the first swing
    float _animateRotateDegree = 60;       // a full swing, from one side to the other

    // First activation: takes the first direction and, with `_autoStart`, swings half the angle.
    void Start() override;

    void StartToShake();
    // Breaks in with a swing of `degree` the other way; full swings follow it.
    void ToggleShakeDirection(float degree);
    // Kills the swings where they are: the object keeps its angle.
    void StopRotate();

    [[nodiscard]] bool IsTurnClockWise() const { return _turnClockWise; }

private:
    void ShakeToDirection(bool clockwise, float degree);

    bool _turnClockWise = true;
};

} // namespace zelvoria
