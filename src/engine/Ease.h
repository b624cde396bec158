#pragma once

namespace engine {

// The standard easing curves. Unset stands for "whatever the tween layer's default is"
// (OutQuad), so a scene field left empty eases like a tween that names no curve.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;
    // Progress in [0, 1] → eased progress; 0 → 0 and 1 → 1 for every curve (Back and Elastic
    // overshoot in between).
    [[nodiscard]] static float Evaluate(Ease ease, float t);
};

} // namespace engine
