#pragma once
// Paints the menus' flat icons and rounded panels in code: shapes given by their signed distance,
// filled with one pixel of anti-aliasing, into an RGBA picture. Coordinates are pixels from the
// top-left corner, y downwards.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/Vector2.h"

namespace zelvoria {

class IconPainter {
public:
    // A shape: its signed distance in pixels (negative inside) and the box it lies in.
    struct Shape {
        std::function<float(engine::Vector2)> distance;
        engine::Vector2 min;
        engine::Vector2 max;
    };

    IconPainter(int width, int height);

    static Shape Circle(engine::Vector2 centre, float radius);
    static Shape Ring(engine::Vector2 centre, float radius, float width);
    // Part of a ring with round ends, from `fromDegrees` to `toDegrees` (clockwise on screen).
    static Shape Arc(engine::Vector2 centre, float radius, float width, float fromDegrees, float toDegrees);
    // A stroke with round ends.
    static Shape Line(engine::Vector2 from, engine::Vector2 to, float width);
    static Shape Polygon(std::vector<engine::Vector2> points);
    static Shape RoundedBox(engine::Vector2 min, engine::Vector2 max, float radius);

    // Paints the shape over what is there.
    void Fill(const Shape& shape, engine::Color color = {1, 1, 1, 1});
    // Cuts the shape out of what is there.
    void Erase(const Shape& shape);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    // Straight (not premultiplied) RGBA, 8 bits a channel.
    [[nodiscard]] engine::SpritePtr ToSprite(std::string name) const;

    // A white rounded box filling a whole picture of width x height, exactly as Fill(RoundedBox(...))
    // then ToSprite would paint it, without the per-pixel distance function: only the corner rows are
    // worked out, every middle row is a copy of one.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> PaintRoundedBox(int width, int height, float radius,
                                                                         std::string name);

    // 0..1 to 0..255, rounded half away from zero (what std::lround gives) without a library call.
    [[nodiscard]] static std::uint8_t ToByte(float value) {
        return static_cast<std::uint8_t>(static_cast<double>(std::clamp(value, 0.0f, 1.0f) * 255.0f) + 0.5);
    }

private:
    template <class Blend>
    void Cover(const Shape& shape, Blend&& blend);

    int _width;
    int _height;
    std::vector<engine::Color> _pixels; // premultiplied while painting
};

} // namespace zelvoria
