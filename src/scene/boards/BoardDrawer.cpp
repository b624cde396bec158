#include "scene/boards/BoardDrawer.h"

#include "scene/boards/PictureRenderer.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/BoardRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace zelvoria::boards {

namespace {

using zelvoria::BoardMeasure;
using zelvoria::BoardRecord;
using zelvoria::PictureDetail;
using zelvoria::PictureDetailKind;
using zelvoria::PictureRecipe;

// Small stickers that read at any size.
const std::vector<std::u32string> kStickers = {U"\U00002B50", U"\U00002764\U0000FE0F", U"\U0001F4A7", U"\U0001F525",
                                               U"\U00002728", U"\U0001F340",           U"\U0001F535", U"\U0001F7E2",
                                               U"\U0001F380", U"\U0001F41E",           U"\U0001F4A5", U"\U0001F36C"};

double PredictedDifficulty(double visibleShare, int grid) {
    const double side = zelvoria::TileSideOnScreen(grid);
    return std::log(double(grid * grid) / std::max(1.0, visibleShare * side * side));
}

// How much of the odd tile's difference the weakest dichromat keeps: the core's mean CIEDE2000
// under the worst simulated deficiency, as a share of normal vision's.
double DichromatKeep(const BoardMeasure& m) {
    if (m.Normal().corePixels == 0 || m.Normal().coreDifference <= 0.0) {
        return 0.0;
    }
    double weakest = 1e9;
    for (zelvoria::Vision v :
         {zelvoria::Vision::Protanopia, zelvoria::Vision::Deuteranopia, zelvoria::Vision::Tritanopia}) {
        weakest = std::min(weakest, m.Seen(v).coreDifference);
    }
    return weakest / m.Normal().coreDifference;
}

} // namespace

const char* ChangeWords(Change change) {
    switch (change) {
    case Change::Family: return "another picture of the same family";
    case Change::Mirror: return "mirrored";
    case Change::Turn: return "turned a little";
    case Change::Scale: return "a little bigger or smaller";
    case Change::Sticker: return "a small sticker added";
    case Change::Erase: return "a piece missing";
    case Change::Shade: return "a patch shaded darker or lighter";
    case Change::Hue: return "tinted another colour at the same lightness";
    case Change::Lightness: return "a shade lighter or darker all over";
    }
    return "";
}

const std::vector<RgbaColor>& BoardColours() {
    static const std::vector<RgbaColor> kColours = {{1, 1, 1, 1}, {0.18f, 0.20f, 0.26f, 1}};
    return kColours;
}

// Rounded to a step such as 0.01, the way the file shows it ("0.42", not "0.42000000000000004").
double Rounded(double value, double step) {
    const double perUnit = std::round(1.0 / step);
    return std::round(value * perUnit) / perUnit;
}

// The recipe as the file will hold it, so what is measured is what is painted from the file.
PictureRecipe AsWritten(const PictureRecipe& recipe) {
    PictureRecipe r = recipe;
    r.scale = float(Rounded(r.scale, 0.001));
    r.rotate = float(Rounded(r.rotate, 0.1));
    r.hue = float(Rounded(r.hue, 0.1));
    r.lightness = float(Rounded(r.lightness, 0.1));
    for (PictureDetail& d : r.details) {
        d.amount = float(Rounded(d.amount, 0.01));
        d.x = float(Rounded(d.x, 0.001));
        d.y = float(Rounded(d.y, 0.001));
        d.size = float(Rounded(d.size, 0.001));
    }
    return r;
}

RgbaPicture ToPicture(const Image& image) {
    const std::vector<std::uint8_t> bytes = image.StraightBytes();
    RgbaPicture picture(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = bytes.data() + std::size_t((y * image.Width() + x) * 4);
            picture.Set(x, y, {float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, float(p[3]) / 255.0f});
        }
    }
    return picture;
}

BoardDrawer::BoardDrawer(GlyphSource& glyphs, std::vector<DrawableEmoji> catalogue, std::uint64_t seed, int baseSpacing)
    : _glyphs(glyphs), _catalogue(std::move(catalogue)), _random(seed), _baseSpacing(baseSpacing) {
    for (std::size_t i = 0; i < _catalogue.size(); ++i) {
        try {
            (void)_glyphs.Glyph(_catalogue[i].codePoints);
            _deck.push_back(i);
            _bySubgroup[_catalogue[i].subgroup].push_back(i);
            _index[_catalogue[i].codePoints] = i;
        } catch (const std::exception&) {
            // No picture of its own for it: left out.
        }
    }
    for (std::size_t i = _deck.size(); i > 1; --i) {
        std::swap(_deck[i - 1], _deck[std::size_t(_random.Below(int(i)))]);
    }
    for (const std::u32string& sticker : kStickers) {
        try {
            (void)_glyphs.Glyph(sticker);
            _stickers.push_back(sticker);
        } catch (const std::exception&) {
            // Not drawable here: the other stickers stand in.
        }
    }
    if (_stickers.empty()) {
        // Pictures without the font's small stickers (the game's own): any drawable emoji is one.
        for (const std::size_t i : _deck) {
            _stickers.push_back(_catalogue[i].codePoints);
        }
        std::sort(_stickers.begin(), _stickers.end());
    }
}

void BoardDrawer::Use(std::optional<std::size_t> base) {
    if (base) {
        _lastUse[*base] = _boards;
    }
    ++_boards;
}

std::optional<int> BoardDrawer::LastUse(std::size_t base) const {
    const auto last = _lastUse.find(base);
    return last == _lastUse.end() ? std::nullopt : std::optional<int>(last->second);
}

bool BoardDrawer::FarEnough(std::size_t base) const {
    const std::optional<int> last = LastUse(base);
    return !last || _boards - *last >= _baseSpacing;
}

std::optional<std::size_t> BoardDrawer::IndexOf(const std::u32string& emoji) const {
    const auto found = _index.find(emoji);
    return found == _index.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

Candidate BoardDrawer::MakeCandidate(Change change) {
    Candidate c;
    c.change = change;
    bool found = false;
    for (int tries = 0; tries < int(_deck.size()); ++tries) {
        const std::size_t base = _deck[_deckPlace++ % _deck.size()];
        const auto last = _lastUse.find(base);
        if (last != _lastUse.end() && _boards - last->second < _baseSpacing) {
            continue;
        }
        if (change == Change::Family && _bySubgroup[_catalogue[base].subgroup].size() < 2) {
            continue;
        }
        if (IsNearWhite(base)) {
            continue;
        }
        c.base = base;
        found = true;
        break;
    }
    if (!found && change == Change::Family) {
        // No base has a sibling to stand for it: an empty candidate (its two pictures the same),
        // which every caller drops.
        c.same.emoji = _catalogue.empty() ? std::u32string() : _catalogue[c.base].codePoints;
        c.odd = c.same;
        return c;
    }
    c.same.emoji = _catalogue[c.base].codePoints;
    c.odd = c.same;
    // How fine the difference is, from the plainest of its kind (0) to the finest (1); the grid
    // and the measure decide where on the ladder it lands.
    const double fine = _random.Unit();
    const auto lerp = [&](double plain, double finest) { return plain + (finest - plain) * fine; };
    switch (change) {
    case Change::Family: {
        const std::vector<std::size_t>& family = _bySubgroup[_catalogue[c.base].subgroup];
        std::size_t sibling = c.base;
        while (sibling == c.base) {
            sibling = family[std::size_t(_random.Below(int(family.size())))];
        }
        c.odd.emoji = _catalogue[sibling].codePoints;
        break;
    }
    case Change::Mirror:
        if (_random.Unit() < 0.2) {
            c.odd.flip = true;
        } else {
            c.odd.mirror = true;
        }
        break;
    case Change::Turn:
        c.odd.rotate = float(_random.Sign() * std::max(13.0, lerp(40.0, 14.0) + _random.Between(-3.0, 3.0)));
        break;
    case Change::Scale:
        c.odd.scale = float(_random.Unit() < 0.5 ? 1.0 - lerp(0.22, 0.09) : 1.0 + lerp(0.16, 0.08));
        break;
    case Change::Sticker:
    case Change::Erase:
    case Change::Shade: {
        PictureDetail detail;
        // On the picture, not beside it: a point the emoji covers.
        const Image& glyph = _glyphs.Glyph(c.same.emoji);
        double x = 0.5, y = 0.5;
        for (int attempt = 0; attempt < 40; ++attempt) {
            const double gx = _random.Between(0.2, 0.8), gy = _random.Between(0.2, 0.8);
            if (glyph.At(int(gx * glyph.Width()), int(gy * glyph.Height())).a > 0.9f) {
                x = 0.5 + (gx - 0.5) * 0.84;
                y = 0.5 + (gy - 0.5) * 0.84 * kGlyphHeight / kGlyphWidth;
                break;
            }
        }
        detail.x = float(x);
        detail.y = float(y);
        if (change == Change::Sticker) {
            detail.kind = PictureDetailKind::Sticker;
            detail.sticker = _stickers[std::size_t(_random.Below(int(_stickers.size())))];
            detail.size = float(lerp(0.44, 0.19));
        } else if (change == Change::Erase) {
            detail.kind = PictureDetailKind::Erase;
            detail.size = float(lerp(0.40, 0.16));
        } else {
            detail.kind = PictureDetailKind::Shade;
            detail.amount = float(_random.Sign() * lerp(0.9, 0.6));
            detail.size = float(lerp(0.52, 0.28));
        }
        c.odd.details.push_back(detail);
        break;
    }
    case Change::Hue: c.odd.hue = float(_random.Sign() * lerp(55.0, 5.0)); break;
    case Change::Lightness: c.odd.lightness = float(_random.Sign() * lerp(14.0, 2.0)); break;
    }
    c.same = AsWritten(c.same);
    c.odd = AsWritten(c.odd);
    return c;
}

// A picture whose covered pixels are mostly near-white melts into the light board; such a
// base is never used (the fairness rules refuse it on a light board too).
bool BoardDrawer::IsNearWhite(std::size_t base) {
    PictureRecipe plain;
    plain.emoji = _catalogue[base].codePoints;
    return _glyphs.NearWhite(plain.emoji, [&] {
        return zelvoria::NearWhiteShare(ToPicture(RenderBoardPicture(_glyphs, plain))) >
               zelvoria::kFairness.maximumNearWhiteShare;
    });
}

Outcome BoardDrawer::Evaluate(Candidate c, int smallestGrid, int largestGrid, double target, double window) const {
    Outcome outcome{c, {}, {}, {}};
    Evaluated& result = outcome.evaluated;
    Image sameImage = RenderBoardPicture(_glyphs, c.same);
    Image oddImage = RenderBoardPicture(_glyphs, c.odd);
    RgbaPicture same = ToPicture(sameImage);
    RgbaPicture odd = ToPicture(oddImage);
    if (c.change == Change::Hue) {
        // A turn of the hue one way can land on the colour a dichromat confuses with the
        // original (red for green); the other way often keeps it plain. Take the way that
        // keeps more for the weakest of them.
        Candidate other = c;
        other.odd.hue = -c.odd.hue;
        Image otherOddImage = RenderBoardPicture(_glyphs, other.odd);
        const RgbaPicture otherOdd = ToPicture(otherOddImage);
        const double keep = DichromatKeep(zelvoria::MeasureBoard(same, odd, 1, same.Width(), {BoardColours()[0]}));
        const double otherKeep =
            DichromatKeep(zelvoria::MeasureBoard(same, otherOdd, 1, same.Width(), {BoardColours()[0]}));
        if (otherKeep > keep) {
            c = other;
            odd = otherOdd;
            oddImage = std::move(otherOddImage);
        }
    }
    // A first look at the picture's own size tells which grid brings it near the target.
    const BoardMeasure native = zelvoria::MeasureBoard(same, odd, 1, same.Width(), {BoardColours()[0]}, true);
    int grid = 0;
    double best = 1e9;
    for (int g = smallestGrid; g <= largestGrid; ++g) {
        const double miss = std::abs(PredictedDifficulty(native.Normal().coreShare, g) - target);
        if (miss < best) {
            best = miss;
            grid = g;
        }
    }
    if (best > 0.6) {
        outcome.candidate = c;
        return outcome;
    }
    const int side = zelvoria::TileSideOnScreen(grid);
    if (side > kBoardPictureSize) {
        c.same.size = side;
        c.odd.size = side;
        sameImage = RenderBoardPicture(_glyphs, c.same);
        oddImage = RenderBoardPicture(_glyphs, c.odd);
        same = ToPicture(sameImage);
        odd = ToPicture(oddImage);
    }
    outcome.same = std::move(sameImage);
    outcome.odd = std::move(oddImage);
    outcome.candidate = c;
    BoardRecord board;
    board.sameRecipe = c.same;
    board.oddRecipe = c.odd;
    board.gridSize = grid;
    result.grid = grid;
    result.measure = zelvoria::MeasureBoardNear(same, odd, grid, side, BoardColours(), target, window);
    if (std::abs(result.measure.difficulty - target) > window) {
        return outcome;
    }
    const zelvoria::Verdict verdict =
        zelvoria::JudgeBoard(board, result.measure, zelvoria::ShapeFactsOf(board, same, odd, BoardColours()[0]));
    result.accepted = verdict.problems.empty() && verdict.warnings.empty();
    return outcome;
}

} // namespace zelvoria::boards
