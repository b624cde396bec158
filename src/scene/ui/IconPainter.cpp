/*
 * Draws anti-aliased shapes into a pixel buffer and turns the result into a sprite. The shape
 * builders return a distance function with its bounding box; Fill and Erase pass that to Cover,
 * which visits the pixels near the box and blends by how much of each is covered. Colours stay
 * premultiplied in the buffer until ToSprite divides the alpha out again. PaintRoundedBox skips
 * the buffer and repeats the arithmetic of RoundedBox and Cover, so a change to either must be
 * made there too.
 */
#include "scene/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvoria {

namespace {
using engine::Vector2;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the line through a and b and clamps the result to the segment, which is what
// gives strokes round ends. From (0, 0) to (10, 0), the point (13, 4) has t = 1.3, clamped to 1,
// and a distance of 5 from the end. A segment of no length counts as a point, which avoids
// dividing by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = Sub(p, a);
    const Vector2 ba = Sub(b, a);
    const float lengthSquared = Dot(ba, ba);
    const float t = lengthSquared > 0 ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length({pa.x - ba.x * t, pa.y - ba.y * t});
}

// As y grows downwards, 90 degrees lies below the centre and -90 above it.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}
} // namespace

// The sizes are widened before they are multiplied, so the product cannot overflow int. They must
// not be negative, as a negative int turns into a huge size_t.
IconPainter::IconPainter(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

IconPainter::Shape IconPainter::Circle(Vector2 centre, float radius) {
    return {[=](Vector2 p) { return Length(Sub(p, centre)) - radius; },
            {centre.x - radius, centre.y - radius},
            {centre.x + radius, centre.y + radius}};
}

// Distance to the circle midway through the band, less half the width. With radius 10 and width 4,
// a point 10 from the centre gives -2, one at 12 gives 0 and one at 13 gives 1.
IconPainter::Shape IconPainter::Ring(Vector2 centre, float radius, float width) {
    const float outer = radius + width / 2;
    return {[=](Vector2 p) { return std::abs(Length(Sub(p, centre)) - radius) - width / 2; },
            {centre.x - outer, centre.y - outer},
            {centre.x + outer, centre.y + outer}};
}

IconPainter::Shape IconPainter::Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float outer = radius + width / 2;
    const Vector2 start = OnCircle(centre, radius, fromDegrees);
    const Vector2 end = OnCircle(centre, radius, toDegrees);
    return {[=](Vector2 p) {
                const Vector2 d = Sub(p, centre);
                float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
                // atan2 answers between -180 and 180, so the angle is raised by whole turns until
                // it reaches the start. For an arc from 180 to 360, a point straight above the
                // centre goes from -90 to 270 and lies within. Angles are never lowered, so
                // fromDegrees must be at least -180 and no greater than toDegrees.
                while (degrees < fromDegrees) {
                    degrees += 360.0f;
                }
                if (degrees <= toDegrees) {
                    return std::abs(Length(d) - radius) - width / 2;
                }
                // Beyond the sweep the nearest part is one of the two ends, each treated as a disc
                // as wide as the stroke.
                return std::min(Length(Sub(p, start)), Length(Sub(p, end))) - width / 2;
            },
            {centre.x - outer, centre.y - outer},
            {centre.x + outer, centre.y + outer}};
}

IconPainter::Shape IconPainter::Line(Vector2 from, Vector2 to, float width) {
    const float half = width / 2;
    return {[=](Vector2 p) { return SegmentDistance(p, from, to) - half; },
            {std::min(from.x, to.x) - half, std::min(from.y, to.y) - half},
            {std::max(from.x, to.x) + half, std::max(from.y, to.y) + half}};
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vector2> points) {
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    // The bounds have to be taken before points is moved into the closure. With no points they
    // stay inverted, so Cover's loops do not run and nothing is painted.
    for (const Vector2& point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {[points = std::move(points)](Vector2 p) {
                float nearest = 1e9f;
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2 a = points[i];
                    const Vector2 b = points[j];
                    nearest = std::min(nearest, SegmentDistance(p, a, b));
                    // Counts the edges crossed by a ray going right from p; an odd number means
                    // inside. A corner level with p counts as not above it, so two edges meeting
                    // there are not miscounted, and a horizontal edge fails the first test before
                    // its zero height could be divided by.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                        inside = !inside;
                    }
                }
                return inside ? -nearest : nearest;
            },
            low, high};
}

IconPainter::Shape IconPainter::RoundedBox(Vector2 min, Vector2 max, float radius) {
    const Vector2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const Vector2 half{(max.x - min.x) / 2, (max.y - min.y) / 2};
    return {[=](Vector2 p) {
                // The terms measure how far p lies beyond the box shrunk by the radius. With half
                // sides of 10 and radius 4, a point 10 to the right of the centre gives qx = 4 and
                // qy = -6, so the distance is 4 + 0 - 4 = 0, on the edge. The centre gives 0 - 6 -
                // 4 = -10.
                const float qx = std::abs(p.x - centre.x) - half.x + radius;
                const float qy = std::abs(p.y - centre.y) - half.y + radius;
                const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            min, max};
}

template <class Blend>
void IconPainter::Cover(const Shape& shape, Blend&& blend) {
    // The box is widened by a pixel because soft edges reach half a pixel past the shape, then
    // clipped to the picture. A shape wholly outside leaves an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(shape.max.x)) + 1);
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(shape.max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float distance = shape.distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Sampled at the pixel's centre: an edge running through it gives 0.5, a centre 0.25
            // inside gives 0.75, and one half a pixel or more outside gives 0 and is skipped.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage > 0) {
                blend(_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                              static_cast<std::size_t>(x)],
                      coverage);
            }
        }
    }
}

void IconPainter::Fill(const Shape& shape, engine::Color color) {
    Cover(shape, [&](engine::Color& pixel, float coverage) {
        // The incoming colour is multiplied by its alpha here, to match the buffer. White at half
        // coverage over an empty pixel stores 0.5 in all four channels, which ToSprite turns back
        // into full white with alpha 128.
        const float a = color.a * coverage;
        pixel = {color.r * a + pixel.r * (1 - a), color.g * a + pixel.g * (1 - a), color.b * a + pixel.b * (1 - a),
                 a + pixel.a * (1 - a)};
    });
}

void IconPainter::Erase(const Shape& shape) {
    Cover(shape, [](engine::Color& pixel, float coverage) {
        const float keep = 1 - coverage;
        // Colour is scaled along with alpha because it is premultiplied; lowering alpha alone
        // would brighten the pixel when ToSprite divides.
        pixel = {pixel.r * keep, pixel.g * keep, pixel.b * keep, pixel.a * keep};
    });
}

engine::SpritePtr IconPainter::ToSprite(std::string name) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = _width;
    sprite->height = _height;
    sprite->id = engine::Sprite::NextId();
    sprite->rgba.reserve(_pixels.size() * 4);
    for (const engine::Color& pixel : _pixels) {
        const float a = pixel.a;
        // An empty pixel has no colour to recover, so it becomes zero instead of a division by
        // zero.
        const float unpremultiply = a > 0 ? 1.0f / a : 0.0f;
        sprite->rgba.push_back(ToByte(pixel.r * unpremultiply));
        sprite->rgba.push_back(ToByte(pixel.g * unpremultiply));
        sprite->rgba.push_back(ToByte(pixel.b * unpremultiply));
        sprite->rgba.push_back(ToByte(a));
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> IconPainter::PaintRoundedBox(int width, int height, float radius, std::string name) {
    // The box's distance splits into one term per column and one per row (see RoundedBox), so those are
    // worked out once; the arithmetic below is the same, step for step, as the general painter's.
    const Vector2 centre{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    const Vector2 half = centre;
    std::vector<float> qx(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        qx[static_cast<std::size_t>(x)] = std::abs(static_cast<float>(x) + 0.5f - centre.x) - half.x + radius;
    }
    const auto cover = [&](float columnTerm, float rowTerm) {
        const float outside = Length({std::max(columnTerm, 0.0f), std::max(rowTerm, 0.0f)});
        const float distance = outside + std::min(std::max(columnTerm, rowTerm), 0.0f) - radius;
        return std::clamp(0.5f - distance, 0.0f, 1.0f);
    };

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->id = engine::Sprite::NextId();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    sprite->rgba.resize(rowBytes * static_cast<std::size_t>(height));
    const auto paintRow = [&](int y, float rowTerm) {
        std::uint8_t* out = sprite->rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x, out += 4) {
            const float coverage = cover(qx[static_cast<std::size_t>(x)], rowTerm);
            // White painted with this coverage: full colour wherever anything shows, nothing elsewhere.
            const std::uint8_t colour = coverage > 0 ? 255 : 0;
            out[0] = colour;
            out[1] = colour;
            out[2] = colour;
            out[3] = coverage > 0 ? ToByte(coverage) : 0;
        }
    };
    // With height 34 and radius 16, the terms of rows 15 to 18 are 0.5, -0.5, -0.5 and 0.5: row 16
    // is painted and remembered, row 17 is copied from it, and row 18 is painted again.
    int sharedRow = -1; // a row whose term is not positive: every such row paints alike
    for (int y = 0; y < height; ++y) {
        const float rowTerm = std::abs(static_cast<float>(y) + 0.5f - centre.y) - half.y + radius;
        if (rowTerm > 0.0f || sharedRow < 0) {
            paintRow(y, rowTerm);
            if (rowTerm <= 0.0f) {
                sharedRow = y;
            }
            continue;
        }
        std::copy_n(sprite->rgba.data() + static_cast<std::size_t>(sharedRow) * rowBytes, rowBytes,
                    sprite->rgba.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    return sprite;
}

} // namespace zelvoria
