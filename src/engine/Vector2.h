/*
 * Plain float pair for positions, sizes and offsets, with arithmetic that works on copies and only
 * += and -= changing a vector in place.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Division by zero is not checked: under IEEE floats it gives infinities or NaN.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, so sums that differ by rounding are unequal.
    friend constexpr bool operator==(Vector2, Vector2) = default;

    // Component-wise product, as layout math needs it (anchor fractions times a parent size).
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from x 0 to x 10, 0.25 gives 2.5 and 1.5 overshoots to 15.
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

} // namespace engine
