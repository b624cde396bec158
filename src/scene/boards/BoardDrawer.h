#pragma once
// Draws candidate boards at random (seeded) from a set of emoji and the kinds of difference, and
// measures and judges each as the game draws it. The board generator lays the ladder of levels out
// of these; the game draws the boards of its endless run and daily challenge with the same code, so
// a board made while playing is held to the very rules of the shipped ones.

#include "scene/boards/GlyphSource.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/BoardMeasure.h"
#include "scene/content/PictureRecipe.h"
#include "scene/content/RgbaColor.h"
#include "scene/content/RgbaPicture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelvoria::boards {

// splitmix64: the same seed gives the same numbers with every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return double(Next() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }
    double Sign() { return (Next() & 1) != 0 ? 1.0 : -1.0; }

private:
    std::uint64_t _state;
};

enum class Change { Family, Mirror, Turn, Scale, Sticker, Erase, Shade, Hue, Lightness };
[[nodiscard]] const char* ChangeWords(Change change);

// An emoji a board may be drawn from; those of one subgroup ("food-fruit") are a family.
struct DrawableEmoji {
    std::u32string codePoints;
    std::string subgroup;
};

struct Candidate {
    Change change = Change::Family;
    std::size_t base = 0; // in the drawer's catalogue
    PictureRecipe same;
    PictureRecipe odd;
};

struct Evaluated {
    bool accepted = false; // near the difficulty asked for, and fair with no warning
    int grid = 0;
    // Of a board too far from the difficulty asked for, normal vision's figures alone.
    BoardMeasure measure;
};

struct Outcome {
    Candidate candidate;
    Evaluated evaluated;
    // The candidate's pictures as they were measured at the tile's size, so a board taken need not
    // be painted again (empty when it was turned down before that measure).
    Image same, odd;
};

// The board colours of the default configuration: light and dark scheme.
[[nodiscard]] const std::vector<RgbaColor>& BoardColours();
// Rounded to a step such as 0.01, the way the levels file shows it ("0.42", not "0.42000000000000004").
[[nodiscard]] double Rounded(double value, double step);
// The recipe as the levels file holds it, so what is measured is what is painted from the file.
[[nodiscard]] PictureRecipe AsWritten(const PictureRecipe& recipe);
[[nodiscard]] RgbaPicture ToPicture(const Image& image);

class BoardDrawer {
public:
    // Emoji of the catalogue the glyphs cannot draw are left out. A base picture comes back at most
    // once in baseSpacing boards counted by Use().
    BoardDrawer(GlyphSource& glyphs, std::vector<DrawableEmoji> catalogue, std::uint64_t seed, int baseSpacing);

    [[nodiscard]] std::size_t DrawableCount() const { return _deck.size(); }
    [[nodiscard]] const std::vector<DrawableEmoji>& Catalogue() const { return _catalogue; }
    [[nodiscard]] Random& Dice() { return _random; }

    // The next candidate of that kind: a base picture not used too recently and the change made to it.
    [[nodiscard]] Candidate MakeCandidate(Change change);
    // Paints and measures the candidate on the grid between the two that brings it nearest the
    // target difficulty; accepted when it lands within window of it and is fair. Safe to call from
    // several threads at once.
    [[nodiscard]] Outcome Evaluate(Candidate c, int smallestGrid, int largestGrid, double target, double window) const;

    // The board of this base picture is taken (none: a board of a picture outside the catalogue).
    void Use(std::optional<std::size_t> base);
    // The board count at which the base was last used, if it was.
    [[nodiscard]] std::optional<int> LastUse(std::size_t base) const;
    [[nodiscard]] bool FarEnough(std::size_t base) const;
    [[nodiscard]] int BoardsTaken() const { return _boards; }
    [[nodiscard]] std::optional<std::size_t> IndexOf(const std::u32string& emoji) const;

private:
    bool IsNearWhite(std::size_t base);

    GlyphSource& _glyphs;
    std::vector<DrawableEmoji> _catalogue;
    Random _random;
    int _baseSpacing;
    std::vector<std::size_t> _deck;
    std::size_t _deckPlace = 0;
    std::map<std::string, std::vector<std::size_t>> _bySubgroup;
    std::map<std::u32string, std::size_t> _index;
    std::vector<std::u32string> _stickers;
    std::map<std::size_t, int> _lastUse; // base picture → the board that last used it
    int _boards = 0;
};

} // namespace zelvoria::boards
