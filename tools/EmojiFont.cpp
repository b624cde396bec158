/*
 * Turns emoji sequences into premultiplied float pictures through SDL_ttf and keeps each one as
 * long as the font lives. A request is encoded as UTF-8, rendered, converted to RGBA bytes and
 * copied into an Image, all under one mutex because the drawing threads share the font handle and
 * the cache. Placing a glyph on a canvas is passed on to the scene's own PlaceGlyph.
 */
#include "EmojiFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdexcept>

namespace tools {

// The lead byte tells how many continuation bytes follow, and each of those carries six bits.
// U+1F48E takes the last branch and becomes F0 9F 92 8E.
std::string ToUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

EmojiFont::EmojiFont(const std::filesystem::path& file) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    _font = TTF_OpenFont(file.string().c_str(), kPointSize);
    if (_font == nullptr) {
        throw std::runtime_error("cannot open the emoji font " + file.string() + ": " + TTF_GetError() +
                                 " (install fonts-noto-color-emoji)");
    }
}

EmojiFont::~EmojiFont() { TTF_CloseFont(_font); }

const Image& EmojiFont::Glyph(const std::u32string& emoji) {
    // Held through the rendering too, so two threads asking for one emoji do not draw it twice.
    // The returned reference outlives the lock because a std::map does not move its elements on
    // insertion.
    const std::lock_guard<std::mutex> lock(_mutex);
    if (const auto it = _glyphs.find(emoji); it != _glyphs.end()) {
        return it->second;
    }
    const std::string utf8 = ToUtf8(emoji);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(_font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        throw std::runtime_error("the emoji font cannot draw '" + utf8 + "': " + TTF_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("cannot convert an emoji picture: ") + SDL_GetError());
    }
    Image image(rgba->w, rgba->h);
    bool anyInk = false;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + 4 * x;
            const float a = float(p[3]) / 255.0f;
            // Colour is multiplied by alpha here: a red byte of 255 with an alpha byte of 51 is
            // stored as 0.2.
            image.At(x, y) = {float(p[0]) / 255.0f * a, float(p[1]) / 255.0f * a, float(p[2]) / 255.0f * a, a};
            anyInk = anyInk || p[3] != 0;
        }
    }
    SDL_FreeSurface(rgba);
    // A sequence the font does not know comes out as several glyphs side by side, wider than one.
    if (!anyInk || image.Width() > int(kGlyphWidth) + 4) {
        throw std::runtime_error("the emoji font has no single picture for '" + utf8 + "'");
    }
    return _glyphs.emplace(emoji, std::move(image)).first->second;
}

Affine EmojiFont::Place(double centreX, double centreY, double width) {
    return Place(centreX, centreY, width, Affine{});
}

Affine EmojiFont::Place(double centreX, double centreY, double width, const Affine& around) {
    return zelvoria::boards::PlaceGlyph(centreX, centreY, width, around);
}

} // namespace tools
