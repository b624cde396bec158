#pragma once

#include "scene/content/BoardRecord.h"
#include "scene/content/PictureRecipe.h"
#include "scene/content/RgbaColor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvoria {

// One level as content/levels.json describes it; the scene turns it into a PuzzleLevel. An optional
// override that is present means its use-flag is set.
struct LevelRecord {
    std::int32_t puzzleLevelId = 0; // 1, 2, … in file order
    std::string puzzleLevelName;
    std::string puzzleLevelSpriteReference; // the level button's picture, relative to resources/
    PictureRecipe buttonRecipe;             // the emoji on the button
    RgbaColor puzzleLevelColor{1.0f, 1.0f, 1.0f, 1.0f};
    RgbaColor puzzleLevelTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool newLevel = false;
    std::optional<std::vector<std::string>> customBackgroundMusicPlaylist; // sound names
    std::optional<RgbaColor> customBackgroundColor;
    // Seconds each board of the level gives; the configuration's maxTime when not set.
    std::optional<float> customMaxTime;
    std::vector<BoardRecord> puzzleLevelDataList;
};

} // namespace zelvoria
