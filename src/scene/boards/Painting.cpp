/*
 * Works out, pixel centre by pixel centre, how strongly a shape covers a picture, and supplies the
 * curves for looping motion. The painters hand Image::Fill a coverage function that falls off
 * gradually, so edges do not look jagged. Discs get theirs from CircleCoverage, while the ellipse
 * and the sparkle carry their own formulas. The functions keep no state between calls.
 */
#include "scene/boards/Painting.h"

#include <algorithm>
#include <cmath>

namespace zelvoria::boards {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void PaintSparkle(Image& image, double centreX, double centreY, double radius, float intensity) {
    if (intensity <= 0.0f || radius <= 0.0) {
        return;
    }
    // Rays narrow with the radius but stop at 0.9 pixels, so a small glint does not slip between
    // pixel centres: radius 20 gives 1.4, radius 10 gives 0.9.
    const double thin = std::max(0.9, radius * 0.07);
    image.Fill(
        [&](double x, double y) {
            const double dx = std::abs(x - centreX);
            const double dy = std::abs(y - centreY);
            if (dx > radius && dy > radius) {
                return 0.0f;
            }
            const double horizontal = std::max(0.0, 1.0 - dx / radius) * std::exp(-(dy * dy) / (thin * thin));
            const double vertical = std::max(0.0, 1.0 - dy / radius) * std::exp(-(dx * dx) / (thin * thin));
            const double distance = std::sqrt(dx * dx + dy * dy);
            const double core = std::exp(-(distance * distance) / (radius * radius * 0.04));
            return float(std::min(1.0, std::max({horizontal, vertical, core})) * intensity);
        },
        Pixel{1.0f, 1.0f, 0.97f, 1.0f});
}

// A centre exactly on the rim gets 0.5; with radius 10, coverage falls from 1 at distance 9.5 to 0
// at 10.5.
float CircleCoverage(double x, double y, double centreX, double centreY, double radius) {
    const double distance = std::hypot(x - centreX, y - centreY);
    return float(std::clamp(radius - distance + 0.5, 0.0, 1.0));
}

void PaintDisc(Image& image, double centreX, double centreY, double radius, Pixel straightColor) {
    image.Fill([&](double x, double y) { return CircleCoverage(x, y, centreX, centreY, radius); }, straightColor);
}

void PaintEllipse(Image& image, double centreX, double centreY, double radiusX, double radiusY, Pixel straightColor) {
    image.Fill(
        [&](double x, double y) {
            const double nx = (x - centreX) / radiusX;
            const double ny = (y - centreY) / radiusY;
            const double distance = std::sqrt(nx * nx + ny * ny);
            // One pixel of soft edge, measured along the shorter radius.
            return float(std::clamp((1.0 - distance) * std::min(radiusX, radiusY) + 0.5, 0.0, 1.0));
        },
        straightColor);
}

// Uses the signed distance to the outline, negative inside. qx and qy are measured from the
// rectangle shrunk by cornerRadius, so only corners combine both axes through hypot. A centre
// halfway along a straight edge has distance 0 and gets 0.5.
float RoundedRectCoverage(double x, double y, double left, double top, double right, double bottom,
                          double cornerRadius) {
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double qx = std::abs(x - cx) - ((right - left) / 2.0 - cornerRadius);
    const double qy = std::abs(y - cy) - ((bottom - top) / 2.0 - cornerRadius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    const double distance = outside + std::min(std::max(qx, qy), 0.0) - cornerRadius;
    return float(std::clamp(0.5 - distance, 0.0, 1.0));
}

double Wave(double t, double cycles, double offset) { return std::sin(2.0 * kPi * (cycles * t + offset)); }

// Takes the shorter way round the loop: t 0.95 and centre 0.05 are 0.1 apart, not 0.9. width must
// not be 0.
double Bump(double t, double centre, double width) {
    double distance = std::abs(Fraction(t - centre));
    distance = std::min(distance, 1.0 - distance);
    return std::exp(-(distance * distance) / (width * width));
}

double Fraction(double value) { return value - std::floor(value); }

// edge0 may be the larger edge, which gives a falling curve: edges 10 and 5.5 return 0 at 10 and 1
// at 5.5. Equal edges would divide by 0.
double SmoothStep(double edge0, double edge1, double value) {
    const double u = std::clamp((value - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

} // namespace zelvoria::boards
