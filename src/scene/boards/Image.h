#pragma once
// A picture being painted by the generator: premultiplied RGBA in floats, so that scaling, blending
// and glowing never band or fringe; turned into 8-bit straight RGBA at the end.

#include "scene/boards/Affine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvoria::boards {

struct Pixel {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f; // premultiplied by a
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool Empty() const { return _pixels.empty(); }
    [[nodiscard]] Pixel& At(int x, int y) { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    [[nodiscard]] const Pixel& At(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }

    // Bilinear sample at a point in pixel units (pixel centres at .5); transparent outside.
    [[nodiscard]] Pixel Sample(double x, double y) const;

    // Paints source over this picture through srcToThis. tint multiplies the source's colour
    // (its alpha stays); opacity fades it. Sources drawn much smaller are prefiltered first.
    void Draw(const Image& source, const Affine& srcToThis, float opacity = 1.0f, Pixel tint = {1, 1, 1, 1});
    // Adds light: the source's colour is added to this picture's, weighted by strength.
    void AddLight(const Image& source, const Affine& srcToThis, float strength);
    // Paints a colour over every pixel where coverage(x, y) (0..1, pixel centre) is above 0.
    void Fill(const std::function<float(double, double)>& coverage, Pixel straightColor);
    // Changes each pixel in place; the function sees and returns premultiplied values.
    void Apply(const std::function<Pixel(int, int, Pixel)>& change);

    // A copy with every pixel whose centre fails keep(x, y) made transparent.
    [[nodiscard]] Image Masked(const std::function<bool(double, double)>& keep) const;
    // A soft copy: three passes of a box blur of the given radius.
    [[nodiscard]] Image Blurred(int radius) const;
    // The silhouette in one straight colour, keeping the alpha.
    [[nodiscard]] Image Silhouette(Pixel straightColor) const;
    // Half the size, each pixel the mean of four.
    [[nodiscard]] Image Halved() const;

    // Straight 8-bit RGBA, four bytes a pixel row by row: exactly what the PNG file holds.
    [[nodiscard]] std::vector<std::uint8_t> StraightBytes() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

} // namespace zelvoria::boards
