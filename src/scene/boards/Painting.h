#pragma once
// Small painting helpers shared by the level pictures and the animations.

#include "scene/boards/Image.h"

namespace zelvoria::boards {

// A four-pointed glint of light: long thin rays and a soft core. intensity 0 paints nothing.
void PaintSparkle(Image& image, double centreX, double centreY, double radius, float intensity);
// A soft-edged disc in a straight colour.
void PaintDisc(Image& image, double centreX, double centreY, double radius, Pixel straightColor);
// A soft-edged ellipse in a straight colour.
void PaintEllipse(Image& image, double centreX, double centreY, double radiusX, double radiusY, Pixel straightColor);
// Coverage (0..1) of a pixel centre by a rounded rectangle; for Image::Fill.
[[nodiscard]] float RoundedRectCoverage(double x, double y, double left, double top, double right, double bottom,
                                        double cornerRadius);
// How much of a pixel centre lies inside a circle, with a one-pixel soft edge.
[[nodiscard]] float CircleCoverage(double x, double y, double centreX, double centreY, double radius);

// Periodic helpers for looping animations; t is the phase in [0, 1).
[[nodiscard]] double Wave(double t, double cycles, double offset = 0.0); // sin, cycles per loop
[[nodiscard]] double Bump(double t, double centre, double width);        // a Gaussian bump, wrapped
[[nodiscard]] double Fraction(double value);                             // value - floor(value)
[[nodiscard]] double SmoothStep(double edge0, double edge1, double value);

} // namespace zelvoria::boards
