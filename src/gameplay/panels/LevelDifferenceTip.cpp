/*
 * Puts a tip about the level being loaded in front of the slideshow's texts. The level comes from
 * the PanelLevelLoading among the parents, so LoadLevel must have stored it before Start runs.
 */
#include "gameplay/panels/LevelDifferenceTip.h"

#include <string>
#include <vector>

#include "effects/TextSlideAnimatedPanelv2.h"
#include "engine/GameObject.h"
#include "gameplay/level/PuzzleDifference.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/panels/PanelLevelLoading.h"

namespace zelvoria {

void LevelDifferenceTip::Start() {
    TextSlideAnimatedPanelv2* slides = _slides.get();
    const PanelLevelLoading* loading = gameObject()->GetComponentInParent<PanelLevelLoading>();
    const PuzzleLevel* level = loading != nullptr ? loading->GetLevelToLoad() : nullptr;
    if (slides == nullptr || level == nullptr) {
        return;
    }
    // One entry per board, repeats included; an empty answer from DifferenceTip leaves the
    // slideshow's texts as they were.
    std::vector<PuzzleDifference> boards;
    for (const PuzzleLevelData& board : level->puzzleLevelDataList) {
        boards.push_back(board.difference);
    }
    if (std::string tip = DifferenceTip(boards); !tip.empty()) {
        slides->_texts.insert(slides->_texts.begin(), std::move(tip));
    }
}

} // namespace zelvoria
