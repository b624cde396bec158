#pragma once

#include "engine/Ease.h"
#include "engine/Vector3.h"

namespace zelvoria {

// One step of a transform sequence, set in the scene.
struct ImageTransformAnimationData {
    enum class TransformType { Move = 0, Rotate = 1, Zoom = 2, Wait = 3 };

    TransformType transformType = TransformType::Move;
    // Move: world position; Rotate: world Euler angles in degrees; Zoom: local scale; Wait: unused.
    engine::Vector3 data{0, 0, 0};
    // Move, Rotate, Zoom: the next step waits for this one's tween. A Wait step always waits.
    bool waitForCompletion = true;
    // Rotate, Zoom, Wait: seconds. Move: divides the move's length into its share of the move
    // time, so a larger value makes this move quicker than the others; the sequence's total time
    // sets the absolute times.
    float duration = 1;
    engine::Ease ease = engine::Ease::Linear;
};

} // namespace zelvoria
