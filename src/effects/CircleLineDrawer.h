#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Render.h"

namespace engine {
class Image;
class LineRenderer;
} // namespace engine

namespace zelvoria {

// Rings a picture with a coloured circle outline, drawn by the line renderer on the same object.
// The circle's radius is `_scale` times half the picture's larger side, so it clears the picture.
class CircleLineDrawer : public engine::Component {
public:
    // Scene-set.
    std::int32_t _steps = 100; // points on the circle
    float _scale = 1.25f;
    float _width = 1;
    engine::Color _color{1, 0, 0, 1};

    void DrawCircleAroundImage(const engine::Image* image);
    // Disables the line and empties it.
    void HideCircle();

private:
    // `steps` points of a circle of `radius` about the line's own position, anticlockwise from
    // the rightmost; the line joins the last point to the first.
    static void DrawCircle(engine::LineRenderer& line, std::int32_t steps, float radius);
};

} // namespace zelvoria
