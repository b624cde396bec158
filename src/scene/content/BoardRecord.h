#pragma once

#include "scene/content/BoardMeasure.h"
#include "scene/content/PictureRecipe.h"
#include "scene/content/RgbaColor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvoria {

// One board of a level as content/levels.json describes it; the scene turns it into a
// PuzzleLevelData. An optional override that is present means its use-flag is set.
struct BoardRecord {
    // Asset references, relative to the resources folder ("levels/03/b02_same.png").
    std::string puzzleSameObjectSpriteReference;
    std::string puzzleOddObjectSpriteReference;
    PictureRecipe sameRecipe;
    PictureRecipe oddRecipe;

    // The grid template to clone: gridSize × gridSize tiles ("4x4" is 4).
    int gridSize = 2;

    bool placePuzzleOddObjectRandomly = true;
    std::int32_t puzzleOddObjectIndex = 0; // the fixed place, when not random

    std::optional<RgbaColor> customPuzzleObjectsGridColor;
    std::optional<RgbaColor> customBackgroundColor;
    std::optional<RgbaColor> customImageTimeBarFillColor;
    std::optional<std::string> customPuzzleOddObjectImageMarkerGif; // a named animation
    float customPuzzleOddObjectImageMarkerScaleFactor = 1.0f;
    std::optional<std::string> customFindOddSucceedSound; // a sound's name
    std::optional<std::string> customFindOddFailedSound;

    // How visible the odd tile is, as the board generator measured it; the content check measures
    // the pictures again and refuses figures that no longer match.
    std::optional<BoardMeasure> measure;

    [[nodiscard]] int TileCount() const { return gridSize * gridSize; }
    [[nodiscard]] std::string GridName() const { return std::to_string(gridSize) + "x" + std::to_string(gridSize); }
};

} // namespace zelvoria
