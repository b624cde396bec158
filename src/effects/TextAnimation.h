#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace zelvoria {

// A label whose letters ride a moving sine wave: every frame each corner of each visible letter
// is lifted by sin(2t + 0.01 x) × `_scaleFactor`, t the game clock in seconds and x the corner's
// horizontal place in the label. The label draws its letters as upright boxes, so a letter moves
// by the mean lift of its four corners. Offsets are worked out from the label's own layout every
// frame and never add up.
class TextAnimation : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> _textComponent;
    float _scaleFactor = 0; // wave height, canvas units
    bool _enabled = false;

    void Update() override;

    // Lift of a corner at horizontal place `x` at game time `t`.
    [[nodiscard]] float WaveAt(float t, float x) const;
};

} // namespace zelvoria
