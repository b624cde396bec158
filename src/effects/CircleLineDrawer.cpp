/*
 * Centres the object on a picture and rings it with a closed line sized from the picture as drawn.
 * DrawCircleAroundImage prepares the line renderer and DrawCircle replaces its points. The radius
 * is worked out only in that call, so a picture resized later needs another one.
 */
#include "effects/CircleLineDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace zelvoria {

namespace {

constexpr float kPi = 3.1415927f;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

void CircleLineDrawer::DrawCircleAroundImage(const engine::Image* image) {
    auto* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr || image == nullptr) {
        return;
    }
    engine::RectTransform* own = transform();
    const engine::RectTransform* picture = image->transform();
    own->SetPosition(picture->position());

    // The picture's larger side as drawn (its scale included), in the line's own units.
    const engine::Vector2 size = picture->RectSize();
    const engine::Vector3 pictureScale = picture->lossyScale();
    const float largerSide = std::max(std::fabs(size.x * pictureScale.x), std::fabs(size.y * pictureScale.y));
    const float ownScale = std::fabs(own->lossyScale().x);
    // Points are in local space, so the object's own scale is divided out: a 100 x 60 picture at
    // scale 2 with `_scale` 1.25 gives 125, or 250 if this object is scaled 0.5.
    const float radius = _scale * largerSide / 2 / (ownScale > 0 ? ownScale : 1.0f);

    line->startColor = _color;
    line->endColor = _color;
    line->startWidth = _width;
    line->endWidth = _width;
    line->useWorldSpace = false;
    line->loop = true;
    line->SetEnabled(true);
    DrawCircle(*line, _steps, radius);
}

void CircleLineDrawer::DrawCircle(engine::LineRenderer& line, std::int32_t steps, float radius) {
    // A negative count would be no valid size; it becomes 0 and leaves the line empty.
    const std::int32_t count = std::max(steps, 0);
    line.SetPositionCount(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // Four steps give 0, 90, 180 and 270 degrees; `loop` draws the closing side.
        const float angle = static_cast<float>(i) / static_cast<float>(count) * 2 * kPi;
        line.SetPosition(i, {std::cos(angle) * radius, std::sin(angle) * radius, 0});
        engine::Log::Info("CircleLineDrawer step#:" + std::to_string(i));
    }
    engine::Log::Info("CircleLineDrawer radius:" + Number(radius));
}

void CircleLineDrawer::HideCircle() {
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        line->SetEnabled(false);
        line->SetPositionCount(0);
    }
}

} // namespace zelvoria
