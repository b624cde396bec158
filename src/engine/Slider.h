#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A bar showing a value between minValue and maxValue, left to right: the fill rectangle is
// stretched from the left edge to the value's fraction of the slider's width.
class Slider final : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    [[nodiscard]] float value() const { return _value; }
    // Clamped to [minValue, maxValue]; listeners hear of real changes only.
    void SetValue(float value);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    // Brings the fill rectangle up to the value (also done before every drawing).
    void UpdateVisuals();

private:
    float _value = 0;
};

} // namespace engine
