#pragma once

#include <cmath>
#include <numbers>

#include "engine/Vector2.h"

namespace engine {

// A 2D affine map  p' = (a c; b d) p + (tx, ty). Rect transforms chain these from the canvas down.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate anticlockwise by `degrees`, then scale: the order of a rect transform.
    [[nodiscard]] static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale) {
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        const auto cs = static_cast<float>(std::cos(radians));
        const auto sn = static_cast<float>(std::sin(radians));
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] float Determinant() const { return a * d - b * c; }

    // A collapsed map (a zero scale somewhere up the chain) has no inverse: it answers none of the
    // plane, so it maps everything onto one far point that no rect contains.
    [[nodiscard]] Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0) {
            return {0, 0, 0, 0, 1e30f, 1e30f};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    [[nodiscard]] Vector2 Origin() const { return {tx, ty}; }
    [[nodiscard]] Vector2 ScaleFactors() const {
        const float sx = std::sqrt(a * a + b * b);
        const float sy = std::sqrt(c * c + d * d);
        return {sx, Determinant() < 0 ? -sy : sy};
    }
    // Anticlockwise turn of the x axis, in degrees.
    [[nodiscard]] float RotationDegrees() const {
        return static_cast<float>(std::atan2(static_cast<double>(b), static_cast<double>(a)) * 180.0 /
                                  std::numbers::pi);
    }
};

} // namespace engine
