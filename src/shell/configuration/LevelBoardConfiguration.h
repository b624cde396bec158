#pragma once
// The level screen's boards: the levels, the tile templates, how a board comes in, its colours, music and answer
// sounds.

#include <vector>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/SoundClip.h"

namespace zelvoria {

class PuzzleLevel;
class PuzzleNotOddObject;
class PuzzleOddObject;

struct LevelBoardConfiguration {
    SoundPlaylist gameBackgroundMusicPlaylist;
    std::vector<SoundClip> findOddSucceedSounds;
    std::vector<SoundClip> findOddFailedSounds;
    SoundClip oneLifeGoneSound;
    engine::Ref<PuzzleNotOddObject> puzzleNotOddObjectTemplate;
    engine::Ref<PuzzleOddObject> puzzleOddObjectTemplate;
    engine::Color darkModeOnGameBGColor{};
    engine::Color darkModeOnPuzzleObjectsGridColor{};
    engine::Color darkModeOffPuzzleObjectsGridColor{};
    bool animatePuzzleObjectsOnBegin = false;
    float animatePuzzleObjectsOnBeginTransitionDuration = 0.2f;
    std::vector<engine::Ref<PuzzleLevel>> puzzleLevels;
    bool dontPlacePuzzleOddObjectAtSameIndexAtNextGame = true;
};

} // namespace zelvoria
