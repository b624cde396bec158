#include "effects/ImageColorAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace zelvoria {

namespace {

constexpr float kChannelScale = 255.0f;

std::uint8_t ToChannel(float component) {
    // The whole part, as 8-bit colours are read back from their float form.
    return static_cast<std::uint8_t>(std::clamp(component * kChannelScale, 0.0f, kChannelScale));
}

float FromChannel(std::uint8_t channel) { return static_cast<float>(channel) / kChannelScale; }

} // namespace

void ImageColorAnimation::Start() {
    if (animateTextColor) {
        _text = GetComponent<engine::Text>();
    } else {
        _image = GetComponent<engine::Image>();
    }
    ResetColors();
}

engine::Graphic* ImageColorAnimation::Target() const {
    if (animateTextColor) {
        return _text.get();
    }
    return _image.get();
}

void ImageColorAnimation::ResetColors() {
    if (engine::Graphic* graphic = Target()) {
        graphic->color = _initialColor;
    }
    _red = ToChannel(_initialColor.r);
    _green = ToChannel(_initialColor.g);
    _blue = ToChannel(_initialColor.b);
    _alpha = ToChannel(_initialColor.a);
    _colorMin = std::min({_red, _green, _blue});
    _colorMax = std::max({_red, _green, _blue});
    _changeRed = true;
    _changeGreen = false;
    _changeBlue = false;
    _increment = true;
}

void ImageColorAnimation::SetProcessing(bool progressing) {
    _progressing = progressing;
    if (progressing) {
        ResetColors();
    }
}

bool ImageColorAnimation::Step(std::uint8_t& channel) const {
    // A rule of the game: a step that would leave 0–255 stops at the end of the range instead of
    // wrapping round, so a large speed still meets the phase's bound.
    const std::int32_t moved = static_cast<std::int32_t>(channel) + (_increment ? speed : -speed);
    channel = static_cast<std::uint8_t>(std::clamp(moved, 0, 255));
    return _increment ? channel >= _colorMax : channel <= _colorMin;
}

void ImageColorAnimation::Update() {
    if (!_progressing) {
        return;
    }
    // Red up → green down → blue up → red down → green up → blue down → red up …
    if (_changeRed) {
        if (Step(_red)) {
            _changeRed = false;
            _changeGreen = true;
            _increment = !_increment;
        }
    } else if (_changeGreen) {
        if (Step(_green)) {
            _changeGreen = false;
            _changeBlue = true;
            _increment = !_increment;
        }
    } else if (_changeBlue) {
        if (Step(_blue)) {
            _changeBlue = false;
            _changeRed = true;
            _increment = !_increment;
        }
    }
    if (engine::Graphic* graphic = Target()) {
        graphic->color = {FromChannel(_red), FromChannel(_green), FromChannel(_blue), FromChannel(_alpha)};
    }
}

} // namespace zelvoria
