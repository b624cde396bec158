#pragma once
// The colour emoji font, opened at its only strike (109 pt gives 136 × 128 pictures). Glyphs are
// rendered once and kept; scaling and composing is the generator's business.

#include "Affine.h"
#include "Image.h"
#include "scene/boards/GlyphSource.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tools {

class EmojiFont final : public zelvoria::boards::GlyphSource {
public:
    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont() override;
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The emoji (a code point or a sequence) as the font draws it; throws when the font has no
    // picture for it. Safe to call from several threads; the picture stays valid as long as the font.
    [[nodiscard]] const Image& Glyph(const std::u32string& emoji) override;

    // Maps a glyph so that its centre lands on (centreX, centreY) and its width becomes width.
    [[nodiscard]] static Affine Place(double centreX, double centreY, double width);
    // The same with a further transformation around the glyph's centre (rotation, mirroring…).
    [[nodiscard]] static Affine Place(double centreX, double centreY, double width, const Affine& around);

    static constexpr int kPointSize = 109;
    static constexpr double kGlyphWidth = zelvoria::boards::kGlyphWidth;
    static constexpr double kGlyphHeight = zelvoria::boards::kGlyphHeight;

private:
    TTF_Font* _font = nullptr;
    std::mutex _mutex;
    std::map<std::u32string, Image> _glyphs;
};

[[nodiscard]] std::string ToUtf8(const std::u32string& text);

} // namespace tools
