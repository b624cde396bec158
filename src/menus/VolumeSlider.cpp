/*
 * Turns bar presses and step clicks into a whole percentage that lives in the slider itself, with
 * no second copy here. Both kinds of input go through ChangeVolume, which clamps, redraws and then
 * tells the listeners.
 */
#include "menus/VolumeSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace zelvoria {

void VolumeSlider::ShowVolume(std::int32_t percent) {
    const std::int32_t held = std::clamp<std::int32_t>(percent, 0, 100);
    if (engine::Slider* slider = _slider.get()) {
        slider->SetValue(static_cast<float>(held));
    }
    if (engine::Text* text = _textValue.get()) {
        text->text = std::to_string(held) + " %";
    }
}

std::int32_t VolumeSlider::GetVolume() const {
    const engine::Slider* slider = _slider.get();
    return slider != nullptr ? static_cast<std::int32_t>(std::lround(slider->value())) : 0;
}

void VolumeSlider::OnPointerDown(const engine::PointerEventData& eventData) {
    engine::Slider* slider = _slider.get();
    if (slider == nullptr) {
        return;
    }
    const engine::RectTransform& bar = *slider->transform();
    const engine::Vector2 local =
        bar.InverseTransformPoint(engine::Canvas::ScreenToWorldPoint(bar, eventData.position));
    const engine::Rect area = bar.rect();
    if (area.width <= 0) {
        return;
    }
    // Distance from the bar's left edge over its width: with area.x at -100 and a width of 200, a
    // local x of 60 gives 0.8, so 80 %.
    const float fraction = std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f);
    ChangeVolume(static_cast<std::int32_t>(std::lround(fraction * 100)));
}

void VolumeSlider::OnStepDownClicked() {
    // To the step below, so a volume set between steps comes back onto them.
    const std::int32_t now = GetVolume();
    ChangeVolume(now % kStep != 0 ? now - now % kStep : now - kStep);
}

// Drops to the step at or below, then adds one: 47 gives 50, and 100 gives 110, which ChangeVolume
// clamps back to 100.
void VolumeSlider::OnStepUpClicked() { ChangeVolume(GetVolume() - GetVolume() % kStep + kStep); }

void VolumeSlider::ChangeVolume(std::int32_t percent) {
    const std::int32_t held = std::clamp<std::int32_t>(percent, 0, 100);
    // Must be compared before ShowVolume overwrites the old value; stepping up at 100 changes
    // nothing and so raises no event.
    const bool changed = held != GetVolume();
    ShowVolume(held);
    if (changed) {
        onVolumeChanged.Invoke(held);
    }
}

} // namespace zelvoria
