#pragma once
// Boards made while the game is played (the endless run, the daily challenge): a seed and a
// difficulty give one board and its figures, drawn, painted and judged by the code that wrote the
// shipped levels, from the shipped pictures. The same seed gives the same board on every machine
// and every thread; a draw the fairness rules refuse is drawn again from the next seed, never shown.

#include "scene/boards/BoardDrawer.h"
#include "scene/boards/Image.h"
#include "scene/content/BoardRecord.h"
#include "scene/content/LevelContent.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace zelvoria {

class ShippedGlyphs;

struct BoardAsk {
    double difficulty = -5.0; // d = ln(tiles / core pixels), as the shipped boards are measured
    int smallestGrid = 0;     // 0: the grids of the shipped levels near that difficulty
    int largestGrid = 0;
};

struct MadeBoard {
    std::uint64_t seed = 0; // the seed that gave it: the one asked for, or a later one when that was refused
    BoardRecord board;      // both recipes, the grid and the measure
    boards::Image same;     // painted at the tile's side on the default window (at least 128 px)
    boards::Image odd;
};

// How many seeds after the one asked for are tried before the maker gives up.
inline constexpr int kMostRedraws = 1000;
// How far a made board may land from the difficulty asked for.
inline constexpr double kMadeBoardWindow = 0.3;

class BoardMaker {
public:
    BoardMaker(const LevelContent& levels, const std::filesystem::path& resources);
    ~BoardMaker();
    BoardMaker(const BoardMaker&) = delete;
    BoardMaker& operator=(const BoardMaker&) = delete;

    // The board of the seed, or of the first seed after it the rules accept; throws
    // std::runtime_error when kMostRedraws seeds in a row are refused. Safe on several threads at once.
    [[nodiscard]] MadeBoard Make(std::uint64_t seed, const BoardAsk& ask) const;
    // The seed's own draw, or none when it is refused (unfair, or too far from the difficulty).
    [[nodiscard]] std::optional<MadeBoard> TryDraw(std::uint64_t seed, const BoardAsk& ask) const;

    [[nodiscard]] std::size_t EmojiCount() const { return _catalogue.size(); }

private:
    std::unique_ptr<ShippedGlyphs> _glyphs;
    std::vector<boards::DrawableEmoji> _catalogue;
};

// The kinds of difference drawn near a difficulty: those the shipped levels use there.
[[nodiscard]] std::vector<boards::Change> ChangesNear(double difficulty);
// The grids the shipped levels use near a difficulty (smallest, largest).
[[nodiscard]] std::pair<int, int> GridsNear(double difficulty);

} // namespace zelvoria
