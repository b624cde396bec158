#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "gameplay/level/PuzzleDifference.h"
#include "shell/SoundClip.h"

namespace zelvoria {

class PuzzleObjectsGridLayoutGroup;

// One board of a level: the two pictures (asset references, loaded with the level), the grid and
// the board's own overrides. A custom field counts only when its flag is set.
struct PuzzleLevelData {
    std::string puzzleSameObjectSpriteReference; // empty: not set
    std::string puzzleOddObjectSpriteReference;  // empty: not set
    engine::SpritePtr puzzleSameObjectSprite;
    engine::SpritePtr puzzleOddObjectSprite;
    bool placePuzzleOddObjectRandomly = true;
    std::int32_t puzzleOddObjectIndex = 0;
    bool useCustomPuzzleObjectsGridColor = false;
    engine::Color customPuzzleObjectsGridColor{};
    bool useCustomBackgroundColor = false;
    engine::Color customBackgroundColor{};
    bool useCustomimageTimeBarFillColor = false;
    engine::Color customImageTimeBarFillColor{};
    bool useCustomPuzzleObjectsGridLayout = false;
    engine::Ref<PuzzleObjectsGridLayoutGroup> puzzleObjectsGridLayoutGroupTemplate;
    bool useCustomPuzzleOddObjectImageMarkerGif = false;
    std::string customPuzzleOddObjectImageMarkerGif; // the animation's name; empty: not set
    float customPuzzleOddObjectImageMarkerScaleFactor = 1.0f;
    bool useCustomFindOddSucceedSound = false;
    SoundClip customFindOddSucceedSound;
    bool useCustomFindOddFailedSound = false;
    SoundClip customFindOddFailedSound;
    // How the odd picture differs, read from the two pictures' recipes when the scene is built.
    PuzzleDifference difference = PuzzleDifference::Unknown;
};

} // namespace zelvoria
