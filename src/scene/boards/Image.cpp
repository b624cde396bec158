/*
 * Paints and filters pictures in memory, pixel by pixel, with colours held premultiplied by alpha.
 * Draw and AddLight work backwards: they bound the target pixels a source can reach, send each
 * pixel's centre through the inverse map and read the source there with Sample. Draw, AddLight,
 * Fill and Apply change the image in place, while Masked, Blurred, Silhouette and Halved return a
 * new one. StraightBytes divides the alpha back out for users that expect plain RGBA.
 */
#include "scene/boards/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace zelvoria::boards {

namespace {

// The box of destination pixels that a source of this size can reach through the map.
struct Bounds {
    int x0, y0, x1, y1;
};

// An affine map turns the source rectangle into a parallelogram, so its four corners give the
// extremes even when it is rotated or mirrored.
Bounds ReachedBounds(const Image& target, int sourceWidth, int sourceHeight, const Affine& map) {
    const Point corners[4] = {map({0.0, 0.0}), map({double(sourceWidth), 0.0}), map({0.0, double(sourceHeight)}),
                              map({double(sourceWidth), double(sourceHeight)})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // x1 and y1 are exclusive. Spans of 3.4 to 7.2 give 2 and 9, so columns 2 to 8 are visited. A
    // source wholly off the target leaves an empty range, and the callers' loops do nothing.
    return {std::max(0, int(std::floor(minX)) - 1), std::max(0, int(std::floor(minY)) - 1),
            std::min(target.Width(), int(std::ceil(maxX)) + 1), std::min(target.Height(), int(std::ceil(maxY)) + 1)};
}

} // namespace

Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height)) {}

// Pixel centres lie at half coordinates, hence the shift by 0.5. At x = 2.25, fx is 1.75, so
// column 1 weighs 0.25 and column 2 weighs 0.75. Neighbours outside the image add nothing, which
// fades the border towards transparent.
Pixel Image::Sample(double x, double y) const {
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const int x0 = int(std::floor(fx));
    const int y0 = int(std::floor(fy));
    const auto wx = float(fx - x0);
    const auto wy = float(fy - y0);
    Pixel result;
    const auto add = [&](int px, int py, float w) {
        if (px < 0 || py < 0 || px >= _width || py >= _height || w <= 0.0f) {
            return;
        }
        const Pixel& p = At(px, py);
        result.r += p.r * w;
        result.g += p.g * w;
        result.b += p.b * w;
        result.a += p.a * w;
    };
    add(x0, y0, (1 - wx) * (1 - wy));
    add(x0 + 1, y0, wx * (1 - wy));
    add(x0, y0 + 1, (1 - wx) * wy);
    add(x0 + 1, y0 + 1, wx * wy);
    return result;
}

// Lays the source over this image. The tint multiplies colour only; its alpha is not read, and
// opacity does the fading.
void Image::Draw(const Image& source, const Affine& srcToThis, float opacity, Pixel tint) {
    if (source.Empty() || opacity <= 0.0f) {
        return;
    }
    // Bilinear sampling skips source pixels when shrinking hard; halve first so edges stay smooth.
    const Image* from = &source;
    Image reduced;
    Affine map = srcToThis;
    // The square root of the determinant is the mean scale. At 0.2 the source is halved twice, the
    // scale going to 0.4 and then 0.8, where the loop stops.
    while (std::sqrt(std::abs(map.Determinant())) < 0.5 && from->Width() >= 4 && from->Height() >= 4) {
        // Halved builds a separate image before the assignment replaces reduced, so from may
        // already point at reduced here.
        reduced = from->Halved();
        from = &reduced;
        // Each halved pixel spans two of the former ones; doubling first, on the right of the
        // product, keeps the picture at the same place and size.
        map = map * Affine::Scale(2.0);
    }
    const Affine toSource = map.Inverse();
    const Bounds box = ReachedBounds(*this, from->Width(), from->Height(), map);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Point s = toSource({x + 0.5, y + 0.5});
            const Pixel p = from->Sample(s.x, s.y);
            if (p.a <= 0.0f) {
                continue;
            }
            const float a = p.a * opacity;
            Pixel& d = At(x, y);
            // Since p is already premultiplied, its colour is scaled by opacity alone, not by a. A
            // half-covered white pixel (0.5, alpha 0.5) at opacity 0.5 adds 0.25 and keeps 0.75 of
            // what lay below.
            const float keep = 1.0f - a;
            d.r = p.r * tint.r * opacity + d.r * keep;
            d.g = p.g * tint.g * opacity + d.g * keep;
            d.b = p.b * tint.b * opacity + d.b * keep;
            d.a = a + d.a * keep;
        }
    }
}

// Adds the source without dimming what is below, unlike Draw, and does not halve it first when the
// map shrinks it.
void Image::AddLight(const Image& source, const Affine& srcToThis, float strength) {
    const Affine toSource = srcToThis.Inverse();
    const Bounds box = ReachedBounds(*this, source.Width(), source.Height(), srcToThis);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Point s = toSource({x + 0.5, y + 0.5});
            const Pixel p = source.Sample(s.x, s.y);
            if (p.a <= 0.0f) {
                continue;
            }
            Pixel& d = At(x, y);
            d.r = std::min(1.0f, d.r + p.r * strength);
            d.g = std::min(1.0f, d.g + p.g * strength);
            d.b = std::min(1.0f, d.b + p.b * strength);
            d.a = std::min(1.0f, d.a + p.a * strength);
            // A premultiplied colour may not exceed its alpha; without this cap StraightBytes
            // would divide to values above 1 and clip them, shifting the hue.
            d.r = std::min(d.r, d.a);
            d.g = std::min(d.g, d.a);
            d.b = std::min(d.b, d.a);
        }
    }
}

// Coverage is asked at pixel centres and clamped to 0 to 1, so a fractional result gives a soft
// edge. The colour comes in straight and is multiplied by a here.
void Image::Fill(const std::function<float(double, double)>& coverage, Pixel straightColor) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float c = std::clamp(coverage(x + 0.5, y + 0.5), 0.0f, 1.0f);
            if (c <= 0.0f) {
                continue;
            }
            const float a = c * straightColor.a;
            Pixel& d = At(x, y);
            const float keep = 1.0f - a;
            d.r = straightColor.r * a + d.r * keep;
            d.g = straightColor.g * a + d.g * keep;
            d.b = straightColor.b * a + d.b * keep;
            d.a = a + d.a * keep;
        }
    }
}

// The callback gets and returns premultiplied pixels. They are replaced row by row, so a callback
// that reads this image elsewhere meets pixels already changed.
void Image::Apply(const std::function<Pixel(int, int, Pixel)>& change) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            At(x, y) = change(x, y, At(x, y));
        }
    }
}

// Each pixel is kept whole or cleared by the test at its centre, so the cut edge is not smoothed.
Image Image::Masked(const std::function<bool(double, double)>& keep) const {
    Image result = *this;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (!keep(x + 0.5, y + 0.5)) {
                result.At(x, y) = Pixel{};
            }
        }
    }
    return result;
}

// Three rounds of a box average, each down the columns and then along the rows, come close to a
// Gaussian blur and spread a pixel up to three times radius each way.
Image Image::Blurred(int radius) const {
    Image current = *this;
    Image next(_width, _height);
    // The divisor stays the full window even at the border, so what lies outside counts as
    // transparent: with radius 1, the edge of an opaque row drops to 2/3 in one pass.
    const float weight = 1.0f / float(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            for (int y = 0; y < _height; ++y) {
                for (int x = 0; x < _width; ++x) {
                    Pixel sum;
                    for (int k = -radius; k <= radius; ++k) {
                        const int sx = horizontal ? x + k : x;
                        const int sy = horizontal ? y : y + k;
                        if (sx < 0 || sy < 0 || sx >= _width || sy >= _height) {
                            continue;
                        }
                        const Pixel& p = current.At(sx, sy);
                        sum.r += p.r;
                        sum.g += p.g;
                        sum.b += p.b;
                        sum.a += p.a;
                    }
                    next.At(x, y) = {sum.r * weight, sum.g * weight, sum.b * weight, sum.a * weight};
                }
            }
            // The next pass reads the result just written; next is overwritten in full, so its old
            // contents do not matter.
            std::swap(current, next);
        }
    }
    return current;
}

// Keeps the shape's alpha and swaps its colour, multiplied by that alpha to stay premultiplied.
// The given colour's own alpha is not read.
Image Image::Silhouette(Pixel straightColor) const {
    Image result = *this;
    for (Pixel& p : result._pixels) {
        p = {straightColor.r * p.a, straightColor.g * p.a, straightColor.b * p.a, p.a};
    }
    return result;
}

// Averages blocks of 2 × 2; premultiplied values keep clear pixels from bleeding their colour into
// the edges. An odd last row or column is dropped, as 5 wide becomes 2.
Image Image::Halved() const {
    Image result(std::max(1, _width / 2), std::max(1, _height / 2));
    for (int y = 0; y < result._height; ++y) {
        for (int x = 0; x < result._width; ++x) {
            Pixel sum;
            for (int k = 0; k < 4; ++k) {
                // The clamp matters when a side is 1 pixel: that pixel is counted twice and the
                // average still holds.
                const int sx = std::min(_width - 1, 2 * x + (k & 1));
                const int sy = std::min(_height - 1, 2 * y + (k >> 1));
                const Pixel& p = At(sx, sy);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                sum.a += p.a;
            }
            result.At(x, y) = {sum.r / 4, sum.g / 4, sum.b / 4, sum.a / 4};
        }
    }
    return result;
}

std::vector<std::uint8_t> Image::StraightBytes() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(_width * _height * 4), 0);
    const auto toByte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Pixel& p = At(x, y);
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            std::uint8_t* out = bytes.data() + static_cast<std::size_t>((y * _width + x) * 4);
            // Alpha this small would round to 0, so the four bytes stay 0, and the divisions below
            // never meet a zero alpha.
            if (a <= 0.5f / 255.0f) {
                continue;
            }
            // Red 0.25 at alpha 0.5 is straight 0.5, written as 128.
            out[0] = toByte(p.r / a);
            out[1] = toByte(p.g / a);
            out[2] = toByte(p.b / a);
            out[3] = toByte(a);
        }
    }
    return bytes;
}

} // namespace zelvoria::boards
