/*
 * Turns an emoji's text into an RGBA sprite. The first code point decides whether the font is
 * asked at all; the whole text is then drawn at the strike size and copied into a tightly packed
 * sprite. Render takes that native sprite, resamples it to fit the wanted square and centres it on
 * transparent pixels. Nothing is cached, so each call draws the glyph again. A refused or failed
 * glyph comes back as null, while a font that cannot be opened throws from the constructor.
 */
#include "platform/sdl/EmojiRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

// First code point of a UTF-8 text, or none when it does not start with a valid sequence.
std::optional<Uint32> FirstCodePoint(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The lead byte tells the length and holds the top bits; each following byte adds six. E2 9C
    // 85 starts as 2, becomes 0x9C, then 0x2705.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    Uint32 value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        // 0x80 to 0xBF only continue a sequence, so a text cannot start with one.
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    return value;
}

engine::SpritePtr ToSprite(SDL_Surface* surface, std::string name) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout
    // Resample indexes.
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    sprite->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than width times 4, while the
    // sprite's rows have no padding.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(sprite->rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

// Area-weighted resampling in premultiplied alpha: every source pixel counts by how much of it a
// destination pixel covers, and transparent pixels lend no colour to the edge.
std::vector<std::uint8_t> Resample(const std::vector<std::uint8_t>& source, int sourceWidth, int sourceHeight,
                                   int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Source pixels per destination pixel. From 3 to 2 pixels this is 1.5: the first one takes
    // source 0 whole and half of source 1, the second the other half and source 2.
    const double scaleX = static_cast<double>(sourceWidth) / width;
    const double scaleY = static_cast<double>(sourceHeight) / height;
    for (int y = 0; y < height; ++y) {
        const double y0 = y * scaleY;
        const double y1 = y0 + scaleY;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * scaleX;
            const double x1 = x0 + scaleX;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // The ceiling takes in a partly covered last row, and the min keeps rounding in y1
            // from reaching past the source.
            for (int sy = static_cast<int>(y0); sy < std::min(sourceHeight, static_cast<int>(std::ceil(y1))); ++sy) {
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
                for (int sx = static_cast<int>(x0); sx < std::min(sourceWidth, static_cast<int>(std::ceil(x1))); ++sx) {
                    const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx)));
                    const std::uint8_t* p =
                        &source[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(sourceWidth) +
                                 static_cast<std::size_t>(sx)) *
                                4];
                    // Colour is weighted by alpha as well as by area, so it has to be divided by
                    // the alpha sum below, while alpha itself is divided by the area.
                    const double alpha = p[3] / 255.0;
                    sum[0] += w * p[0] * alpha;
                    sum[1] += w * p[1] * alpha;
                    sum[2] += w * p[2] * alpha;
                    sum[3] += w * alpha;
                    area += w;
                }
            }
            std::uint8_t* d =
                &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            // Leaves the pixel at the zeros the vector was filled with, and keeps the divisions
            // below from dividing by zero.
            if (area <= 0 || sum[3] <= 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // An opaque red pixel and a transparent one in equal parts give red 255 / 1 = 255
                // and alpha 1 / 2, stored as 128: the edge fades without darkening.
                d[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[3] / area * 255.0), 0L, 255L));
        }
    }
    return out;
}

} // namespace

std::filesystem::path EmojiRasterizer::DefaultFontPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

EmojiRasterizer::EmojiRasterizer(const std::filesystem::path& fontPath) {
    // Checked apart from opening, so that a font that is not installed gets a message naming the
    // package to install.
    if (!std::filesystem::is_regular_file(fontPath)) {
        throw std::runtime_error("Emoji font not found: " + fontPath.string() +
                                 " (install the Debian package fonts-noto-color-emoji)");
    }
    _font.reset(TTF_OpenFont(fontPath.c_str(), StrikeSize));
    if (!_font) {
        throw std::runtime_error("Could not open emoji font " + fontPath.string() + ": " + TTF_GetError());
    }
}

bool EmojiRasterizer::IsProvided(std::string_view emoji) const {
    // Looks at the first code point only; joiners, selectors and later parts of a sequence are not
    // checked here.
    const auto codePoint = FirstCodePoint(emoji);
    return codePoint && TTF_GlyphIsProvided32(_font.get(), *codePoint) != 0;
}

engine::SpritePtr EmojiRasterizer::RenderNative(std::string_view emoji) const {
    if (!IsProvided(emoji)) {
        return nullptr;
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise; the copy also
    // becomes the sprite's name.
    const std::string text(emoji);
    SurfaceHandle surface(TTF_RenderUTF8_Blended(_font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        return nullptr;
    }
    return ToSprite(surface.get(), text);
}

engine::SpritePtr EmojiRasterizer::Render(std::string_view emoji, int pixelSize) const {
    if (pixelSize <= 0) {
        return nullptr;
    }
    const engine::SpritePtr native = RenderNative(emoji);
    if (!native) {
        return nullptr;
    }
    // The smaller ratio wins, so the longer side fills the square and neither side exceeds it,
    // which keeps the row copies below in bounds. For 136 × 128 into 32 the ratio is 0.235, giving
    // 32 × 30.
    const double fit =
        std::min(static_cast<double>(pixelSize) / native->width, static_cast<double>(pixelSize) / native->height);
    // At least one pixel each way, so a very flat or narrow glyph does not vanish and Resample
    // does not divide by zero.
    const int width = std::max(1, static_cast<int>(std::lround(native->width * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(native->height * fit)));
    const std::vector<std::uint8_t> scaled = Resample(native->rgba, native->width, native->height, width, height);

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = native->name;
    sprite->width = pixelSize;
    sprite->height = pixelSize;
    sprite->rgba.assign(static_cast<std::size_t>(pixelSize) * static_cast<std::size_t>(pixelSize) * 4, 0);
    // An odd pixel left over goes to the right and the bottom. In the 32 × 30 case left is 0 and
    // top is 1.
    const int left = (pixelSize - width) / 2;
    const int top = (pixelSize - height) / 2;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&sprite->rgba[(static_cast<std::size_t>(top + row) * static_cast<std::size_t>(pixelSize) +
                                   static_cast<std::size_t>(left)) *
                                  4],
                    &scaled[static_cast<std::size_t>(row) * rowBytes], rowBytes);
    }
    // The native sprite already took an id of its own, so each successful Render uses two.
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

} // namespace platform
