#pragma once
// A 2D affine map: x' = a·x + b·y + tx, y' = c·x + d·y + ty. Composition reads right to left, as in
// maths: (Translate(…) * Rotate(…))(p) rotates first.

#include <cmath>

namespace zelvoria::boards {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    [[nodiscard]] static Affine Translate(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
    [[nodiscard]] static Affine Scale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    [[nodiscard]] static Affine Scale(double s) { return Scale(s, s); }
    // Clockwise on screen (y grows downwards).
    [[nodiscard]] static Affine Rotate(double degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0.0, 0.0};
    }
    [[nodiscard]] static Affine Shear(double xPerY) { return {1.0, xPerY, 0.0, 1.0, 0.0, 0.0}; }

    [[nodiscard]] Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Point operator()(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    [[nodiscard]] double Determinant() const { return a * d - b * c; }
    [[nodiscard]] Affine Inverse() const {
        const double det = Determinant();
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
};

} // namespace zelvoria::boards
