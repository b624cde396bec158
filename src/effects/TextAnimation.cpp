#include "effects/TextAnimation.h"

#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/Vector2.h"

namespace zelvoria {

float TextAnimation::WaveAt(float t, float x) const { return std::sin(2 * t + 0.01f * x) * _scaleFactor; }

void TextAnimation::Update() {
    if (!_enabled || !_textComponent) {
        return;
    }
    // The layout as the label lays it out by itself: this frame's lifts start from it.
    _textComponent->ClearCharacterOffsets();
    const std::vector<engine::CharacterBox> boxes = _textComponent->GetCharacterBoxes();
    const float t = engine::Time::time();
    std::vector<engine::Vector2> offsets(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].visible) {
            continue;
        }
        const engine::Rect& box = boxes[i].box;
        const float left = WaveAt(t, box.x);
        const float right = WaveAt(t, box.x + box.width);
        // Two corners at each side: bottom-left, top-left, top-right, bottom-right.
        offsets[i].y = (left + left + right + right) / 4;
    }
    _textComponent->SetCharacterOffsets(std::move(offsets));
}

} // namespace zelvoria
