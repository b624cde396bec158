#pragma once
// How people see colours on the board: sRGB to CIELAB (D65), the CIEDE2000 difference between two
// colours, and simulated colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, severity 1).
// Shared by the content check and the asset tools, so the pictures are judged the way they are made.

#include <array>

namespace zelvoria {

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};

// An sRGB colour with channels from 0 to 1 (gamma encoded, as the renderer blends them).
using Srgb = std::array<double, 3>;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};
[[nodiscard]] const char* VisionName(Vision vision);

[[nodiscard]] double SrgbToLinear(double channel);
[[nodiscard]] double LinearToSrgb(double channel);

[[nodiscard]] Lab SrgbToLab(const Srgb& colour);
[[nodiscard]] Srgb LabToSrgb(const Lab& colour); // unclamped

// Linear-light RGB, channels from 0 to 1.
using LinearRgb = std::array<double, 3>;
[[nodiscard]] Lab LinearToLab(const LinearRgb& colour);

// The colour as someone with the given vision sees it, still in sRGB.
[[nodiscard]] Srgb SimulateVision(const Srgb& colour, Vision vision);
[[nodiscard]] LinearRgb SimulateLinearVision(const LinearRgb& colour, Vision vision);

// CIEDE2000 colour difference (kL = kC = kH = 1); about 1 is the smallest difference people see
// side by side, and 2 to 3 what they notice at a glance between tiles.
[[nodiscard]] double Ciede2000(const Lab& first, const Lab& second);

// WCAG relative luminance and contrast ratio of two opaque colours (1 to 21).
[[nodiscard]] double WcagLuminance(const Srgb& colour);
[[nodiscard]] double WcagContrast(const Srgb& first, const Srgb& second);

} // namespace zelvoria
