/*
 * Recovers emoji glyphs from the pictures of the level content and sorts the emoji into families.
 * The constructor only reads records: it picks a source picture for each emoji, then joins the
 * emoji that family boards pair up. Glyph loads and resamples a picture on first request and keeps
 * the result under a lock. Catalogue reads only the maps the constructor filled, so it takes no
 * lock.
 */
#include "scene/gameplay/ShippedGlyphs.h"

#include "scene/boards/PictureRenderer.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/RgbaPicture.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace zelvoria {

namespace {

// Compares with a default recipe that has only the emoji and size copied in, so any other field
// that differs from its default makes the picture not plain.
bool IsPlain(const PictureRecipe& recipe) {
    PictureRecipe plain;
    plain.emoji = recipe.emoji;
    plain.size = recipe.size;
    return recipe == plain;
}

// Gives upper-case hexadecimal with spaces between: the code points 2764 and FE0F become "2764
// FE0F".
std::string Hex(const std::u32string& codePoints) {
    std::string text;
    for (const char32_t c : codePoints) {
        char part[12];
        std::snprintf(part, sizeof part, "%s%X", text.empty() ? "" : " ", static_cast<unsigned>(c));
        text += part;
    }
    return text;
}

} // namespace

ShippedGlyphs::ShippedGlyphs(const LevelContent& levels, std::filesystem::path resources)
    : _resources(std::move(resources)) {
    const auto note = [this](const PictureRecipe& recipe, const std::string& path) {
        if (!IsPlain(recipe) || recipe.emoji.empty()) {
            return;
        }
        const int side = recipe.size > 0 ? recipe.size : boards::kBoardPictureSize;
        // A new entry starts with side 0, so the first picture of an emoji is taken whatever its
        // size.
        Source& known = _plain[recipe.emoji];
        // The largest picture gives the sharpest glyph; of two the same size, the first in the file.
        if (side > known.side) {
            known = {path, side};
        }
    };
    for (const LevelRecord& level : levels.PuzzleLevels()) {
        for (const BoardRecord& board : level.puzzleLevelDataList) {
            note(board.sameRecipe, board.puzzleSameObjectSpriteReference);
            note(board.oddRecipe, board.puzzleOddObjectSpriteReference);
        }
    }
    for (const auto& [emoji, source] : _plain) {
        _family[emoji] = emoji;
    }
    // Follows the links to the emoji that points to itself. Links lead only to smaller strings, so
    // the walk ends.
    const auto root = [this](std::u32string emoji) {
        while (_family[emoji] != emoji) {
            emoji = _family[emoji];
        }
        return emoji;
    };
    for (const LevelRecord& level : levels.PuzzleLevels()) {
        for (const BoardRecord& board : level.puzzleLevelDataList) {
            // Both emoji must have a plain picture: root would otherwise add an empty entry for
            // the unknown one.
            if (KindOf(board) != BoardKind::Family || _plain.count(board.sameRecipe.emoji) == 0 ||
                _plain.count(board.oddRecipe.emoji) == 0) {
                continue;
            }
            std::u32string a = root(board.sameRecipe.emoji), b = root(board.oddRecipe.emoji);
            if (b < a) {
                std::swap(a, b);
            }
            _family[b] = a; // the smallest code point leads, whatever order the boards come in
        }
    }
    // Flattens the chains, so that c → b → a becomes c → a and Catalogue needs a single lookup.
    for (auto& [emoji, family] : _family) {
        family = root(emoji);
    }
}

const boards::Image& ShippedGlyphs::Glyph(const std::u32string& emoji) {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (const auto made = _glyphs.find(emoji); made != _glyphs.end()) {
        return made->second;
    }
    const auto source = _plain.find(emoji);
    if (source == _plain.end()) {
        throw std::out_of_range("no shipped picture shows " + Hex(emoji));
    }
    std::string reason;
    const std::optional<RgbaPicture> picture = RgbaPicture::Load(_resources / source->second.path, &reason);
    if (!picture) {
        throw std::runtime_error(source->second.path + ": " + reason);
    }
    boards::Image read(picture->Width(), picture->Height());
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const RgbaColor& c = picture->At(x, y);
            // Colour is multiplied by alpha, so that sampling between pixels does not mix in the
            // colour of transparent ones.
            read.At(x, y) = {c[0] * c[3], c[1] * c[3], c[2] * c[3], c[3]};
        }
    }
    // The painter drew the glyph's frame centred, kEmojiFill of the picture wide: take it back
    // from there, one glyph pixel at a time (the shipped pictures are at least as fine).
    const double side = read.Width();
    // Picture pixels per glyph pixel, taken from the width and used for both axes, so the glyph is
    // not stretched.
    const double scale = boards::kEmojiFill * side / boards::kGlyphWidth;
    const int width = static_cast<int>(boards::kGlyphWidth), height = static_cast<int>(boards::kGlyphHeight);
    boards::Image glyph(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glyph.At(x, y) = read.Sample(side / 2.0 + (x + 0.5 - boards::kGlyphWidth / 2.0) * scale,
                                         read.Height() / 2.0 + (y + 0.5 - boards::kGlyphHeight / 2.0) * scale);
        }
    }
    // Reached only on success: after a throw nothing is kept, and the next call tries the file
    // again.
    return _glyphs.emplace(emoji, std::move(glyph)).first->second;
}

std::vector<boards::DrawableEmoji> ShippedGlyphs::Catalogue() const {
    std::vector<boards::DrawableEmoji> catalogue;
    for (const auto& [emoji, source] : _plain) {
        catalogue.push_back({emoji, Hex(_family.at(emoji))});
    }
    return catalogue;
}

} // namespace zelvoria
