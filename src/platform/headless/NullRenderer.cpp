/*
 * Stands in for a real renderer by storing the latest draw list and counting frames. Captures and
 * text sizes are computed from that list, the set screen size and simple arithmetic.
 */
#include "platform/headless/NullRenderer.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint8_t Channel(float value) {
    // Clamped first so that out-of-range colours cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void NullRenderer::Render(const engine::DrawList& list) {
    _last = list;
    ++_frames;
}

std::optional<engine::CapturedImage> NullRenderer::CaptureFrame() {
    // Before the first frame there is no clear colour to show.
    if (_frames == 0) {
        return std::nullopt;
    }
    engine::CapturedImage image;
    // A negative size would turn into a huge pixel count once cast to unsigned.
    image.width = std::max(0, _width);
    image.height = std::max(0, _height);
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.rgb.resize(pixels * 3);
    const std::uint8_t rgb[3] = {Channel(_last.clearColor.r), Channel(_last.clearColor.g), Channel(_last.clearColor.b)};
    for (std::size_t i = 0; i < pixels; ++i) {
        image.rgb[i * 3] = rgb[0];
        image.rgb[i * 3 + 1] = rgb[1];
        image.rgb[i * 3 + 2] = rgb[2];
    }
    return image;
}

std::pair<float, float> NullRenderer::MeasureText(const std::string& text, float fontSize, bool) const {
    // Four characters at size 20 measure 44 by 20; bold makes no difference.
    return {kCharacterWidth * fontSize * static_cast<float>(engine::utf8::CharacterCount(text)), fontSize};
}

} // namespace platform
