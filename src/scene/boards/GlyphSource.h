#pragma once
// Where the board painter takes an emoji's picture from: the colour emoji font when the levels are
// written, the shipped board pictures when the game makes boards while it is played. Either way the
// picture is given in the font's own frame, so a recipe paints the same wherever its emoji comes from.

#include "scene/boards/Affine.h"
#include "scene/boards/Image.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace zelvoria::boards {

// The frame of the font's only strike (109 pt gives 136 × 128 pictures).
inline constexpr double kGlyphWidth = 136.0;
inline constexpr double kGlyphHeight = 128.0;

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The emoji (a code point or a sequence) in the glyph frame; throws when there is no picture of
    // it. Safe to call from several threads; the picture stays valid as long as the source.
    [[nodiscard]] virtual const Image& Glyph(const std::u32string& emoji) = 0;

    // Whether the emoji's plain picture is mostly near-white: judged once by judge and kept for as
    // long as the source, since every board drawn from it asks again. Safe from several threads.
    [[nodiscard]] bool NearWhite(const std::u32string& emoji, const std::function<bool()>& judge) {
        {
            const std::lock_guard<std::mutex> lock(_nearWhiteMutex);
            if (const auto known = _nearWhite.find(emoji); known != _nearWhite.end()) {
                return known->second;
            }
        }
        // Judged outside the lock, so threads asking of other pictures do not wait; two judging the
        // same picture at once reach the same answer.
        const bool white = judge();
        const std::lock_guard<std::mutex> lock(_nearWhiteMutex);
        _nearWhite.emplace(emoji, white);
        return white;
    }

private:
    std::mutex _nearWhiteMutex;
    std::map<std::u32string, bool> _nearWhite;
};

// Maps a glyph so that its centre lands on (centreX, centreY) and its width becomes width, with a
// further transformation around the glyph's centre (rotation, mirroring…).
[[nodiscard]] inline Affine PlaceGlyph(double centreX, double centreY, double width, const Affine& around = {}) {
    return Affine::Translate(centreX, centreY) * around * Affine::Scale(width / kGlyphWidth) *
           Affine::Translate(-kGlyphWidth / 2.0, -kGlyphHeight / 2.0);
}

} // namespace zelvoria::boards
