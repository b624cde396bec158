#pragma once

#include "engine/Render.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TtfLibrary.h"

#include <filesystem>
#include <string_view>

namespace platform {

// Colour emoji from Noto Color Emoji as sprites at run time (icons in captions and the like).
// The font holds a single bitmap strike, 109 px (136 × 128 images), so glyphs are rendered at that
// size and scaled here with an area filter that stays smooth when shrinking.
// Main thread only (SDL_ttf is not thread-safe).
class EmojiRasterizer {
public:
    static constexpr int StrikeSize = 109;

    [[nodiscard]] static std::filesystem::path DefaultFontPath();

    // Throws std::runtime_error when the font is missing or unreadable.
    explicit EmojiRasterizer(const std::filesystem::path& fontPath = DefaultFontPath());

    // The emoji (one UTF-8 emoji, sequences with joiners and selectors included) fitted and
    // centred in a transparent square of pixelSize × pixelSize. Null when the font has no such
    // emoji, the text is empty or pixelSize is not positive.
    [[nodiscard]] engine::SpritePtr Render(std::string_view emoji, int pixelSize) const;
    // The same at the font's own size (136 × 128 for a single emoji).
    [[nodiscard]] engine::SpritePtr RenderNative(std::string_view emoji) const;

private:
    [[nodiscard]] bool IsProvided(std::string_view emoji) const;

    TtfLibrary _ttf; // first member: the font closes before SDL_ttf shuts down
    FontHandle _font;
};

} // namespace platform
