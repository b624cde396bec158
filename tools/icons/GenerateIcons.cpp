// Paints the launcher icon: four tiles on a rounded square, three red apples and one green, the game in
// one picture. Written as PNG at every size the desktop asks for, each size box-filtered down from one
// large painting so the small ones stay sharp. Deterministic: same font, same files.
//
//   zelvoria_icon_generator --font FILE --out DIR 512 256 128 64
//   -> DIR/<size>x<size>/apps/zelvoria.png

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Channels run 0..1 with colour not multiplied by alpha; the default is fully transparent.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A square painting surface, stored row by row. The shape and picture painters go through Blend,
// which does the clipping, and Reduced makes a smaller copy without touching the original.
class Canvas {
public:
    explicit Canvas(int size) : _size(size), _pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

    [[nodiscard]] int Size() const { return _size; }
    // Doesn't check its range: x and y must lie in 0..size - 1.
    Rgba& At(int x, int y) {
        return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_size) + static_cast<std::size_t>(x)];
    }
    [[nodiscard]] const Rgba& At(int x, int y) const {
        return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_size) + static_cast<std::size_t>(x)];
    }

    // Source-over with premultiplied arithmetic kept simple: colours are straight, alpha blends.
    void Blend(int x, int y, Rgba c) {
        // Dropping pixels outside the canvas or with no alpha lets the painters loop over slightly
        // generous bounds.
        if (x < 0 || y < 0 || x >= _size || y >= _size || c.a <= 0) {
            return;
        }
        Rgba& d = At(x, y);
        const float outA = c.a + d.a * (1 - c.a);
        if (outA <= 0) {
            return;
        }
        // Dividing by the combined alpha returns to straight colour. Half-opaque red over an empty
        // pixel stays pure red at alpha 0.5; over an opaque pixel it gives an even mix.
        d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / outA;
        d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / outA;
        d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / outA;
        d.a = outA;
    }

    // A rounded rectangle with an anti-aliased edge (coverage from the distance to the rounded outline).
    void RoundedBox(float x0, float y0, float x1, float y1, float radius, Rgba colour) {
        for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y) {
            for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                // How far the pixel centre lies beyond the straight part of the side, 0 in the
                // middle. For a box from 0 to 100 with radius 20, a centre at 90.5 gives 40.5 - 30
                // = 10.5. Only where both qx and qy are above 0 does the corner arc matter.
                const float qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius), 0.0f);
                const float qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius), 0.0f);
                const float inside = radius - std::sqrt(qx * qx + qy * qy);
                // The half shift gives a pixel centred exactly on the outline half coverage,
                // fading over one pixel across the edge.
                const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
                Blend(x, y, {colour.r, colour.g, colour.b, colour.a * coverage});
            }
        }
    }

    // The picture scaled into the square (x0, y0)-(x0 + side, y0 + side), keeping its shape, sampled bilinearly.
    void Picture(const SDL_Surface* picture, float x0, float y0, float side) {
        // The longer side fills the square and the shorter one is centred: a 100 × 50 picture in a
        // side of 200 doubles to 200 × 100, with 50 free above and below.
        const float scale = side / static_cast<float>(std::max(picture->w, picture->h));
        const float width = static_cast<float>(picture->w) * scale;
        const float height = static_cast<float>(picture->h) * scale;
        const float left = x0 + (side - width) / 2;
        const float top = y0 + (side - height) / 2;
        const auto* bytes = static_cast<const std::uint8_t*>(picture->pixels);
        const auto texel = [&](int tx, int ty) {
            // Clamping repeats the border texels, since the bilinear corners can fall one step
            // outside the picture.
            tx = std::clamp(tx, 0, picture->w - 1);
            ty = std::clamp(ty, 0, picture->h - 1);
            // Needs four bytes per pixel in the order r, g, b, a, which RenderEmoji provides. Rows
            // are stepped by pitch because they may be padded.
            const std::uint8_t* p = bytes + ty * picture->pitch + tx * 4;
            return Rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        };
        for (int y = static_cast<int>(top); y < static_cast<int>(std::ceil(top + height)); ++y) {
            for (int x = static_cast<int>(left); x < static_cast<int>(std::ceil(left + width)); ++x) {
                // Maps the target pixel's centre back to texel coordinates, where whole numbers
                // are texel centres. At scale 2 and left 0, x = 3 gives 3.5 / 2 - 0.5 = 1.25:
                // texel 1 with a quarter of texel 2.
                const float sx = (static_cast<float>(x) + 0.5f - left) / scale - 0.5f;
                const float sy = (static_cast<float>(y) + 0.5f - top) / scale - 0.5f;
                // Floor rather than a plain cast, because sx can be slightly negative at the edge:
                // -0.25 must give -1 with fraction 0.75, not 0 with a negative weight.
                const int ix = static_cast<int>(std::floor(sx));
                const int iy = static_cast<int>(std::floor(sy));
                const float fx = sx - static_cast<float>(ix);
                const float fy = sy - static_cast<float>(iy);
                Rgba sum;
                const Rgba corners[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
                const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                for (int i = 0; i < 4; ++i) {
                    // Weighted by alpha so transparent texels bring no colour in at the edges.
                    const float w = weights[i] * corners[i].a;
                    sum.r += corners[i].r * w;
                    sum.g += corners[i].g * w;
                    sum.b += corners[i].b * w;
                    sum.a += w;
                }
                if (sum.a > 0) {
                    Blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a});
                }
            }
        }
    }

    // This canvas box-filtered down to `size` (a divisor of the canvas size).
    [[nodiscard]] Canvas Reduced(int size) const {
        Canvas out(size);
        // Source pixels per output pixel along each axis. It must divide evenly, or the right and
        // bottom edges would be cut off; main checks this before calling.
        const int step = _size / size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                Rgba sum;
                for (int dy = 0; dy < step; ++dy) {
                    for (int dx = 0; dx < step; ++dx) {
                        const Rgba& p = At(x * step + dx, y * step + dy);
                        // Colour is summed weighted by alpha, so empty pixels don't darken the
                        // edges.
                        sum.r += p.r * p.a;
                        sum.g += p.g * p.a;
                        sum.b += p.b * p.a;
                        sum.a += p.a;
                    }
                }
                Rgba& o = out.At(x, y);
                if (sum.a > 0) {
                    // Colour is divided by the alpha sum but alpha by the pixel count: one opaque
                    // red pixel among four gives pure red at alpha 0.25.
                    o = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / static_cast<float>(step * step)};
                }
            }
        }
        return out;
    }

    void WritePng(const std::filesystem::path& file) const {
        // RGBA32 names a byte order, so the four writes below are r, g, b, a on both little-endian
        // and big-endian machines.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _size, _size, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
        }
        auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
        // Adding a half rounds to nearest instead of down: 0.5 becomes 128.
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const Rgba& p = At(x, y);
                std::uint8_t* d = bytes + y * surface->pitch + x * 4;
                d[0] = byte(p.r);
                d[1] = byte(p.g);
                d[2] = byte(p.b);
                d[3] = byte(p.a);
            }
        }
        std::filesystem::create_directories(file.parent_path());
        const int result = IMG_SavePNG(surface, file.string().c_str());
        // Freed before the result is tested, so the throw below doesn't leak the surface.
        SDL_FreeSurface(surface);
        if (result != 0) {
            throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
        }
    }

private:
    int _size;
    std::vector<Rgba> _pixels;
};

// Returns a new surface that the caller must free, or throws.
SDL_Surface* RenderEmoji(TTF_Font* font, const char* utf8) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        throw std::runtime_error(std::string("the emoji font cannot draw ") + utf8 + ": " + TTF_GetError());
    }
    // Canvas::Picture reads raw bytes, so the rendered format is converted to the layout it
    // expects. The first surface is freed whether or not that succeeds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("cannot convert the emoji picture: ") + SDL_GetError());
    }
    return rgba;
}

Canvas PaintIcon(TTF_Font* font, int size) {
    Canvas canvas(size);
    // Turns a fraction of the icon's side into pixels, so the layout is the same at any size.
    const auto s = [size](float fraction) { return fraction * static_cast<float>(size); };
    canvas.RoundedBox(s(0.04f), s(0.04f), s(0.96f), s(0.96f), s(0.2f), {0.16f, 0.22f, 0.40f, 1});
    SDL_Surface* same = RenderEmoji(font, "\xF0\x9F\x8D\x8E"); // red apple
    SDL_Surface* odd = RenderEmoji(font, "\xF0\x9F\x8D\x8F");  // green apple
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Tiles span 0.14 to 0.48 and 0.52 to 0.86, leaving a gap of 0.04 and equal margins on
            // both sides.
            const float x0 = s(0.14f + 0.38f * static_cast<float>(column));
            const float y0 = s(0.14f + 0.38f * static_cast<float>(row));
            canvas.RoundedBox(x0, y0, x0 + s(0.34f), y0 + s(0.34f), s(0.07f), {0.97f, 0.95f, 0.90f, 1});
            // The differing picture goes to the bottom right. An inset of 0.04 and a side of 0.26
            // centre it in the 0.34 tile.
            canvas.Picture(row == 1 && column == 1 ? odd : same, x0 + s(0.04f), y0 + s(0.04f), s(0.26f));
        }
    }
    SDL_FreeSurface(same);
    SDL_FreeSurface(odd);
    return canvas;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path fontFile;
    std::filesystem::path outFolder;
    std::vector<int> sizes;
    // The inner ++i steps over a flag's value. Other arguments count as sizes, so flags and sizes
    // may come in any order.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--font" && i + 1 < argc) {
            fontFile = argv[++i];
        } else if (argument == "--out" && i + 1 < argc) {
            outFolder = argv[++i];
        } else {
            sizes.push_back(std::stoi(argument));
        }
    }
    if (fontFile.empty() || outFolder.empty() || sizes.empty()) {
        std::cerr << "usage: zelvoria_icon_generator --font FILE --out DIR SIZE...\n";
        return 2;
    }
    try {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
        TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), 109);
        if (font == nullptr) {
            throw std::runtime_error("cannot open " + fontFile.string() + ": " + TTF_GetError());
        }
        const int largest = *std::max_element(sizes.begin(), sizes.end());
        // Painted at twice the largest size so that even that icon averages 2 × 2 pixels: with 512
        // the painting is 1024 wide, and the 64 icon averages 16 × 16.
        const Canvas painted = PaintIcon(font, largest * 2);
        for (const int size : sizes) {
            // With 512 as the largest, 48 is refused because 1024 leaves a remainder of 16. Sizes
            // listed before the refused one have already been written.
            if ((largest * 2) % size != 0) {
                throw std::runtime_error("icon size " + std::to_string(size) + " does not divide " +
                                         std::to_string(largest * 2));
            }
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            painted.Reduced(size).WritePng(outFolder / folder / "apps" / "zelvoria.png");
        }
        // The font must be closed while SDL_ttf is still running, hence before TTF_Quit.
        TTF_CloseFont(font);
        TTF_Quit();
    } catch (const std::exception& error) {
        std::cerr << "zelvoria_icon_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
