/*
 * Clamps and optionally rounds the value, stretches the fill rectangle through its anchors and
 * then tells listeners.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    // std::clamp needs its limits in order, and a slider may run from 10 down to 0.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    if (changed) {
        onValueChanged.Invoke(_value);
    }
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue == minValue) {
        return 0;
    }
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {normalizedValue(), 1};
    }
}

} // namespace engine
