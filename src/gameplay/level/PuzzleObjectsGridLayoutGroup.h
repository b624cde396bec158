#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zelvoria {

// On a grid template: how many tiles to create, and the variants of the template for other screen
// shapes. The template's own grid layout places the tiles.
class PuzzleObjectsGridLayoutGroup : public engine::Component {
public:
    bool valuesCanBeUsed = false;
    std::int32_t puzzleObjectsSize = 0;
    std::int32_t puzzleObjectsSizeInaRow = -1; // descriptive only
    engine::Ref<PuzzleObjectsGridLayoutGroup> mediumAspectRatio;
    engine::Ref<PuzzleObjectsGridLayoutGroup> lowAspectRatio;
};

} // namespace zelvoria
