/*
 * Turns a seed and a wanted difficulty into one finished board. Make walks upward from the given
 * seed and returns the first draw that TryDraw accepts; TryDraw picks a kind of change and a grid
 * range from the two difficulty ladders, then lets a fresh drawer judge the pair. The glyphs and
 * catalogue are filled by the constructor and only read afterwards.
 */
#include "scene/gameplay/BoardMaker.h"

#include "scene/boards/PictureRenderer.h"
#include "scene/content/BoardGeometry.h"
#include "scene/gameplay/ShippedGlyphs.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelvoria {

using boards::Change;

// The bounds are strict, so exactly -6.4 already gets the second list. No list is empty, which the
// roll in TryDraw relies on.
std::vector<Change> ChangesNear(double difficulty) {
    // The kinds rise with the ladder: whole pictures first, then turns, details and colours.
    if (difficulty < -6.4) {
        return {Change::Family, Change::Mirror};
    }
    if (difficulty < -5.2) {
        return {Change::Mirror, Change::Turn, Change::Scale};
    }
    if (difficulty < -4.3) {
        return {Change::Turn, Change::Sticker, Change::Scale};
    }
    if (difficulty < -3.6) {
        return {Change::Sticker, Change::Erase, Change::Turn};
    }
    if (difficulty < -3.0) {
        return {Change::Erase, Change::Shade, Change::Scale};
    }
    if (difficulty < -2.5) {
        return {Change::Shade, Change::Sticker, Change::Turn};
    }
    return {Change::Hue, Change::Turn, Change::Lightness, Change::Sticker};
}

std::pair<int, int> GridsNear(double difficulty) {
    // As the levels grow: 2 × 2 for a taste, 7 × 7 where the shipped 7 × 7 levels are.
    int largest = 7;
    if (difficulty < -6.9) {
        largest = 2;
    } else if (difficulty < -5.6) {
        largest = 3;
    } else if (difficulty < -4.7) {
        largest = 4;
    } else if (difficulty < -4.0) {
        largest = 5;
    } else if (difficulty < -3.4) {
        largest = 6;
    }
    // Reaches two sizes below the largest but not under 3, except on the lowest rung: -5.0 gives 3
    // to 4, -3.0 gives 5 to 7.
    return {largest <= 2 ? kSmallestGridSize : std::max(3, largest - 2), largest};
}

// The catalogue is read from the glyphs, so _glyphs must stay declared before _catalogue.
BoardMaker::BoardMaker(const LevelContent& levels, const std::filesystem::path& resources)
    : _glyphs(std::make_unique<ShippedGlyphs>(levels, resources)), _catalogue(_glyphs->Catalogue()) {}

// Defined here, where ShippedGlyphs is complete, because the unique_ptr has to delete it.
BoardMaker::~BoardMaker() = default;

std::optional<MadeBoard> BoardMaker::TryDraw(std::uint64_t seed, const BoardAsk& ask) const {
    // A drawer of its own for each seed, so a board depends on its seed alone, not on the boards
    // drawn before it or on the thread.
    boards::BoardDrawer drawer(*_glyphs, _catalogue, seed, 0);
    if (drawer.DrawableCount() == 0) {
        return std::nullopt;
    }
    const std::vector<Change> changes = ChangesNear(ask.difficulty);
    // The roll comes from the seeded dice, so reordering or resizing a list in ChangesNear changes
    // the boards existing seeds give.
    const Change change = changes[static_cast<std::size_t>(drawer.Dice().Below(static_cast<int>(changes.size())))];
    const boards::Candidate candidate = drawer.MakeCandidate(change);
    if (candidate.same == candidate.odd) {
        return std::nullopt;
    }
    auto [smallest, largest] = GridsNear(ask.difficulty);
    // The ask's grids count only as a valid pair; 0, or 5 to 4, keeps the ladder's range.
    if (ask.smallestGrid > 0 && ask.largestGrid >= ask.smallestGrid) {
        smallest = ask.smallestGrid;
        largest = ask.largestGrid;
    }
    boards::Outcome outcome = drawer.Evaluate(candidate, smallest, largest, ask.difficulty, kMadeBoardWindow);
    if (!outcome.evaluated.accepted) {
        return std::nullopt;
    }
    MadeBoard made;
    made.seed = seed;
    made.board.sameRecipe = outcome.candidate.same;
    made.board.oddRecipe = outcome.candidate.odd;
    made.board.gridSize = outcome.evaluated.grid;
    made.board.measure = outcome.evaluated.measure;
    made.same = std::move(outcome.same);
    made.odd = std::move(outcome.odd);
    return made;
}

MadeBoard BoardMaker::Make(std::uint64_t seed, const BoardAsk& ask) const {
    for (int redraw = 0; redraw < kMostRedraws; ++redraw) {
        // If seed 10 is refused and 11 accepted, asking for either gives the same board, so
        // callers space their seeds widely.
        if (std::optional<MadeBoard> made = TryDraw(seed + static_cast<std::uint64_t>(redraw), ask)) {
            return std::move(*made);
        }
    }
    throw std::runtime_error("no fair board near d " + std::to_string(ask.difficulty) + " from seed " +
                             std::to_string(seed) + " or the " + std::to_string(kMostRedraws - 1) + " after it");
}

} // namespace zelvoria
