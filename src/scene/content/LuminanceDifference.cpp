/*
 * Walks the first picture's pixels, takes the second picture's pixel at the same relative place,
 * lays both over the background and averages the absolute gaps between their luminances.
 */
#include "scene/content/LuminanceDifference.h"

#include <algorithm>
#include <cmath>

namespace zelvoria {

namespace {

double Linearised(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The renderer blends in sRGB values, so the composite is made there and linearised afterwards.
double CompositeLuminance(const RgbaColor& pixel, const RgbaColor& background) {
    const float a = std::clamp(pixel[3], 0.0f, 1.0f);
    const auto over = [&](int c) { return pixel[std::size_t(c)] * a + background[std::size_t(c)] * (1.0f - a); };
    return RelativeLuminance(over(0), over(1), over(2));
}

} // namespace

double RelativeLuminance(float red, float green, float blue) {
    return 0.2126 * Linearised(red) + 0.7152 * Linearised(green) + 0.0722 * Linearised(blue);
}

double MeanLuminanceDifference(const RgbaPicture& same, const RgbaPicture& odd, const RgbaColor& background) {
    const int width = same.Width();
    const int height = same.Height();
    // An empty picture yields 0, the same answer as equal brightness, and never reaches the
    // divisions by height and width below.
    if (width <= 0 || height <= 0 || odd.Width() <= 0 || odd.Height() <= 0) {
        return 0.0;
    }
    double total = 0.0;
    for (int y = 0; y < height; ++y) {
        // Multiplying before dividing matters in integers: y / height alone would be 0 for every
        // row. With 100 rows here and 50 in odd, row 99 reads row 99 * 50 / 100 = 49.
        const int oy = std::min(odd.Height() - 1, y * odd.Height() / height);
        for (int x = 0; x < width; ++x) {
            const int ox = std::min(odd.Width() - 1, x * odd.Width() / width);
            total += std::abs(CompositeLuminance(odd.At(ox, oy), background) -
                              CompositeLuminance(same.At(x, y), background));
        }
    }
    return total / (double(width) * double(height));
}

} // namespace zelvoria
