#pragma once
// How a board's odd picture differs from the others, as the loading panel's tip tells the player
// before the level starts.

#include <string>
#include <vector>

namespace zelvoria {

enum class PuzzleDifference {
    Unknown,         // not told: no tip
    OtherPicture,    // another picture of the same family
    Mirrored,        // mirrored or upside down
    Turned,          // turned a little
    Resized,         // a little bigger or smaller
    StickerAdded,    // a small sticker put on it
    PieceMissing,    // a piece cut away
    PatchShaded,     // a patch made darker or lighter
    Tinted,          // another colour at the same lightness
    LighterOrDarker, // lighter or darker all over
};

// "Tip: in this level the odd picture is\nmirrored, turned a little or bigger or smaller":
// the kinds of difference of a level's boards, the commonest first (at most three, as the tip's
// box holds them); empty when none of the boards tells its kind. "\n" is typed as backslash and n,
// as the slides take it.
[[nodiscard]] std::string DifferenceTip(const std::vector<PuzzleDifference>& boards);

} // namespace zelvoria
