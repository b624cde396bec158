/*
 * Converts colours between gamma-encoded sRGB, linear RGB and CIELAB, simulates colour-vision
 * deficiencies and rates how far apart two colours look. For a difference, colours go through
 * SrgbToLinear, SimulateLinearVision if wanted, LinearToLab and then Ciede2000; contrast takes the
 * shorter way through WcagLuminance. The functions share constant tables only and keep no state
 * between calls, so several threads may use them at once.
 */
#include "scene/content/ColourScience.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvoria {

namespace {

constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883; // D65

// The cube root is replaced by a straight line near zero, where its slope would grow without
// limit. The branches meet at t = delta³, both giving 6/29, and t = 0 gives 4/29, which makes L
// exactly 0 for black.
double LabF(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

// The threshold here is delta, not delta³, because t is already an output of LabF.
double LabFInverse(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 of each deficiency, applied to linear RGB.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// As in the other two matrices, each row sums to 1 within rounding, so white and greys pass
// through practically unchanged.
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Seventh(double v) {
    const double v2 = v * v;
    return v2 * v2 * v2 * v;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one lacks a name.
    return "normal";
}

double SrgbToLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Negative input takes the straight branch, so pow is not given a negative base.
double LinearToSrgb(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

Lab SrgbToLab(const Srgb& colour) {
    return LinearToLab({SrgbToLinear(colour[0]), SrgbToLinear(colour[1]), SrgbToLinear(colour[2])});
}

// Dividing by the white point makes x, y and z all 1 for RGB white, so it comes out as L = 100
// with a and b at 0, within rounding.
Lab LinearToLab(const LinearRgb& colour) {
    const double r = colour[0], g = colour[1], b = colour[2];
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Srgb LabToSrgb(const Lab& colour) {
    const double fy = (colour.L + 16.0) / 116.0;
    const double x = kWhiteX * LabFInverse(fy + colour.a / 500.0);
    const double y = kWhiteY * LabFInverse(fy);
    const double z = kWhiteZ * LabFInverse(fy - colour.b / 200.0);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    // Lab colours outside the sRGB range can give negative channels. Mirroring the curve keeps
    // them on the same scale as positive ones: -0.5 becomes about -0.735, where the straight
    // branch alone would give -6.46.
    const auto encode = [](double v) { return v < 0 ? -LinearToSrgb(-v) : LinearToSrgb(v); };
    return {encode(r), encode(g), encode(b)};
}

// Normal returns early and unclamped. A new kind of vision needs its own case here, because matrix
// is dereferenced straight after the switch.
LinearRgb SimulateLinearVision(const LinearRgb& colour, Vision vision) {
    const Matrix* matrix = nullptr;
    switch (vision) {
    case Vision::Normal: return colour;
    case Vision::Protanopia: matrix = &kProtanopia; break;
    case Vision::Deuteranopia: matrix = &kDeuteranopia; break;
    case Vision::Tritanopia: matrix = &kTritanopia; break;
    }
    LinearRgb seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        const double v = (*matrix)[row][0] * colour[0] + (*matrix)[row][1] * colour[1] + (*matrix)[row][2] * colour[2];
        // The matrices can leave the range: pure green under protanopia gives 1.052583 in the
        // first row, which becomes 1.
        seen[row] = std::clamp(v, 0.0, 1.0);
    }
    return seen;
}

Srgb SimulateVision(const Srgb& colour, Vision vision) {
    const LinearRgb seen =
        SimulateLinearVision({SrgbToLinear(colour[0]), SrgbToLinear(colour[1]), SrgbToLinear(colour[2])}, vision);
    return {LinearToSrgb(seen[0]), LinearToSrgb(seen[1]), LinearToSrgb(seen[2])};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean = (c1 + c2) / 2.0;
    const double cMean7 = Seventh(cMean);
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma, about 0.146 at a mean chroma
    // of 25, and nears 0 for vivid colours.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + 6103515625.0))); // 25^7
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double hp1 = hue(first.b, a1), hp2 = hue(second.b, a2);
    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20. A grey has
    // no hue, so dh stays 0 when either chroma is 0.
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (first.L + second.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // Hues of 350 and 20 average to 5, not 185. If one colour is grey its hue is 0, so the
    // undivided sum is simply the other colour's hue.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0) {
            hMean /= 2.0;
        } else {
            hMean = hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double hFrom275 = (hMean - 275.0) / 25.0;
    const double dTheta = 30.0 * std::exp(-hFrom275 * hFrom275);
    const double cpMean7 = Seventh(cpMean);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + 6103515625.0));
    const double lShift = (lMean - 50.0) * (lMean - 50.0);
    // The divisor is 1 at mid lightness and about 1.75 at lMean 100, so equal steps in L count for
    // less near black or white.
    const double sl = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    // dTheta is at most 30 and rc stays below 2, which keeps rt above -1.74; the cross term
    // therefore cannot make the sum negative.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double WcagLuminance(const Srgb& colour) {
    return 0.2126 * SrgbToLinear(colour[0]) + 0.7152 * SrgbToLinear(colour[1]) + 0.0722 * SrgbToLinear(colour[2]);
}

// Sorting by luminance makes the argument order irrelevant, and the 0.05 keeps the divisor above
// zero. Black against white gives 1.05 / 0.05 = 21.
double WcagContrast(const Srgb& first, const Srgb& second) {
    const double a = WcagLuminance(first), b = WcagLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace zelvoria
