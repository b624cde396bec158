/*
 * Three-float counterpart of Vector2, with the same by-value arithmetic and conversions to and
 * from the flat type. Going to Vector2 drops z and coming back sets it to 0, so a round trip loses
 * depth.
 */
#pragma once

#include <cmath>

#include "engine/Vector2.h"

namespace engine {

// Positions, scales and Euler angles. The engine is flat: z of a position is carried but never
// drawn, and of Euler angles only z (the turn about the axis facing the viewer) counts.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so {x, y} makes a vector at depth 0.
    constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so that a Vector2 never turns into a Vector3 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    [[nodiscard]] static constexpr Vector3 one() { return {1, 1, 1}; }
    [[nodiscard]] static constexpr Vector3 zero() { return {0, 0, 0}; }
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // z counts here although it is not drawn: (3, 4, 12) has length 13, while its xy() has length
    // 5. Use xy() first for a distance as seen on screen.
    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

} // namespace engine
