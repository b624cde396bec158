/*
 * Turns the kinds of difference of a level's boards into one translated sentence for the player.
 * The kinds are counted, ranked by how often they occur, cut to the few that fit, and joined as a
 * list in words.
 */
#include "gameplay/level/PuzzleDifference.h"

#include "engine/Translation.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zelvoria {

namespace {

const char* Words(PuzzleDifference difference) {
    switch (difference) {
    case PuzzleDifference::OtherPicture: return N_("another picture of its family");
    case PuzzleDifference::Mirrored: return N_("mirrored");
    case PuzzleDifference::Turned: return N_("turned a little");
    case PuzzleDifference::Resized: return N_("bigger or smaller");
    case PuzzleDifference::StickerAdded: return N_("wearing a sticker");
    case PuzzleDifference::PieceMissing: return N_("missing a piece");
    case PuzzleDifference::PatchShaded: return N_("shaded in one patch");
    case PuzzleDifference::Tinted: return N_("tinted another colour");
    case PuzzleDifference::LighterOrDarker: return N_("lighter or darker all over");
    case PuzzleDifference::Unknown: break;
    }
    return "";
}

constexpr std::size_t kMostKinds = 3;

} // namespace

std::string DifferenceTip(const std::vector<PuzzleDifference>& boards) {
    // The map keeps its keys in enum order, which is what the stable sort falls back on for ties.
    // Turned, Mirrored, Turned, Resized, Tinted gives Turned 2 and the others 1 each, so the tip
    // names Turned, Mirrored and Resized, and Tinted is cut.
    std::map<PuzzleDifference, int> counts;
    for (const PuzzleDifference difference : boards) {
        if (difference != PuzzleDifference::Unknown) {
            ++counts[difference];
        }
    }
    std::vector<std::pair<PuzzleDifference, int>> kinds(counts.begin(), counts.end());
    // The commonest first; a tie keeps the order of the list above.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (kinds.size() > kMostKinds) {
        kinds.resize(kMostKinds);
    }
    if (kinds.empty()) {
        return {};
    }
    std::string tip = engine::Tr("Tip: in this level the odd picture is\\n");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            // Only the last kind is joined with "or": three kinds read "a, b or c", two read "a or
            // b".
            tip += i + 1 == kinds.size() ? engine::Tr(" or ") : std::string(", ");
        }
        tip += engine::Tr(Words(kinds[i].first));
    }
    return tip;
}

} // namespace zelvoria
