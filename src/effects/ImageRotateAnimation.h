#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace zelvoria {

// Spins its object about the axis facing the viewer, one full turn every `_animateDuration`
// seconds, endlessly or for `_loops` turns. Every start kills every tween on the object's
// transform first, whoever made it, and a kill leaves the object at the angle it had.
class ImageRotateAnimation : public engine::Component {
public:
    // Scene-set.
    bool _autoStart = true;
    float _animateDuration = 0; // seconds per full turn
    std::int32_t _loops = -1;   // full turns; -1: endless
    bool _randomDelay = false;  // each spin waits a random 0–0.5 s before it starts
    bool _randomDirection = false;
    bool _rotateClockwiseDirection = true; // the first direction when it is not drawn at random

    // First activation: picks the first direction and, with `_autoStart`, spins that way.
    void Start() override;

    // Neither of these two changes the direction ToggleRotateDirection and StartToRotate go by.
    void RotateToRightDirection();
    void RotateToLeftDirection();
    void ToggleRotateDirection();
    void StartToRotate();
    void StopRotate();

    [[nodiscard]] bool IsTurnClockWise() const { return _turnClockWise; }

private:
    void RotateToDirection(bool clockwise);

    bool _turnClockWise = true;
};

} // namespace zelvoria
