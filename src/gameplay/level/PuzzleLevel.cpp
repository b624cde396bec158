/*
 * Loads and gives back the pictures of one level through the asset catalogue, whose answers arrive
 * by callback. LoadLevelAssets requests two pictures per board, and each answer comes back through
 * OnSpriteLoaded, which stores the picture, records the count taken and reports progress. Each
 * load carries the value _currentLoad had when it was requested; a release or a newer load raises
 * that number, so late answers are recognised and their pictures returned. The button picture
 * follows a separate path and is not part of these counts.
 */
#include "gameplay/level/PuzzleLevel.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "gameplay/level/ILevelLoadingProgress.h"
#include "platform/assets/IAssetCatalogue.h"
#include "rules/LevelProgress.h"

namespace zelvoria {

void PuzzleLevel::Start() { _numberOflevelAssets = 2 * static_cast<std::int32_t>(puzzleLevelDataList.size()); }

bool PuzzleLevel::IsLevelUnlocked() const {
    return rules::IsLevelUnlocked(puzzleLevelId, GameDataManager::GetLastUnlockedLevelIndex(),
                                  GameDataManager::IsAllLevelsUnlocked());
}

// The expected total covers every board, including those skipped below for lack of a reference.
// With 5 boards it is 10, and the level counts as loaded only once that many pictures have
// arrived. Boards with an empty reference request neither picture, so no board is loaded by half.
void PuzzleLevel::LoadLevelAssets(ILevelLoadingProgress* panelLevelLoading) {
    _loadedLevelAssetsCounter = 0;
    ++_currentLoad;
    // The level may be loaded before its object was ever active; the count is the same.
    _numberOflevelAssets = 2 * static_cast<std::int32_t>(puzzleLevelDataList.size());
    engine::Log::Info("Starting to load level assets");
    if (assetCatalogue == nullptr) {
        engine::Log::Error("No asset catalogue: the level's pictures cannot be loaded");
        return;
    }
    for (std::size_t i = 0; i < puzzleLevelDataList.size(); ++i) {
        const PuzzleLevelData& data = puzzleLevelDataList[i];
        if (data.puzzleOddObjectSpriteReference.empty()) {
            engine::Log::Info("puzzleLevelData.puzzleOddObjectSpriteReference is null");
            continue;
        }
        if (data.puzzleSameObjectSpriteReference.empty()) {
            engine::Log::Info("puzzleLevelData.puzzleSameObjectSpriteReference is null");
            continue;
        }
        RequestSprite(i, true, panelLevelLoading);
        RequestSprite(i, false, panelLevelLoading);
    }
}

// The callback may run before this method returns, when the picture is already held. Two requests
// made before the first load ends both start a load: the first answer keeps its picture, the
// second gives its count back, and both callers are shown the one the level holds.
void PuzzleLevel::RequestLevelSprite(std::function<void(const engine::SpritePtr&)> show) {
    if (puzzleLevelSprite != nullptr) {
        show(puzzleLevelSprite);
        return;
    }
    if (puzzleLevelSpriteReference.empty() || assetCatalogue == nullptr) {
        return;
    }
    engine::Ref<PuzzleLevel> self(this);
    // Copied out of the level because the callback may run after the level is gone and must still
    // be able to return the picture. The catalogue therefore has to outlive the loads it has been
    // asked for.
    platform::IAssetCatalogue* catalogue = assetCatalogue;
    assetCatalogue->LoadSpriteAsync(puzzleLevelSpriteReference, [self, catalogue, show = std::move(show)](
                                                                    const platform::SpriteLoadResult& result) {
        if (!result.Succeeded()) {
            return;
        }
        PuzzleLevel* level = self.get();
        // The level holds one count of its picture for as long as it lives; later loads give theirs back.
        if (level == nullptr || level->puzzleLevelSprite != nullptr) {
            catalogue->ReleaseSprite(result.reference);
        } else {
            level->puzzleLevelSprite = result.sprite;
        }
        show(level != nullptr ? level->puzzleLevelSprite : result.sprite);
    });
}

// Needs a valid board index and a catalogue that is set; LoadLevelAssets checks both before
// calling. The callback carries the index, not a pointer to the board, so OnSpriteLoaded can test
// it against the list as it is when the answer arrives.
void PuzzleLevel::RequestSprite(std::size_t subLevel, bool odd, ILevelLoadingProgress* panelLevelLoading) {
    const PuzzleLevelData& data = puzzleLevelDataList[subLevel];
    const std::string& reference = odd ? data.puzzleOddObjectSpriteReference : data.puzzleSameObjectSpriteReference;
    engine::Ref<PuzzleLevel> self(this);
    platform::IAssetCatalogue* catalogue = assetCatalogue;
    assetCatalogue->LoadSpriteAsync(reference, [self, catalogue, load = _currentLoad, subLevel, odd,
                                                panelLevelLoading](const platform::SpriteLoadResult& result) {
        if (PuzzleLevel* level = self.get()) {
            level->OnSpriteLoaded(load, subLevel, odd, result, panelLevelLoading);
        } else if (result.Succeeded()) {
            // The level is gone: nobody will ever release this picture but here.
            catalogue->ReleaseSprite(result.reference);
        }
    });
}

void PuzzleLevel::OnSpriteLoaded(std::uint64_t load, std::size_t subLevel, bool odd,
                                 const platform::SpriteLoadResult& result, ILevelLoadingProgress* panelLevelLoading) {
    // A failed load took no count in the catalogue, so there is nothing to give back. It does not
    // advance the counter either, which keeps the level from being marked as loaded by this load.
    if (!result.Succeeded()) {
        engine::Log::Info(odd ? "puzzleLevelData.puzzleOddObjectSpriteReference failed to load"
                              : "puzzleLevelData.puzzleSameObjectSpriteReference failed to load");
        return;
    }
    // For example, pictures requested as load 1 arrive after a release has raised the number to 2:
    // they are returned here and touch neither the boards nor the progress.
    if (load != _currentLoad || subLevel >= puzzleLevelDataList.size()) {
        // Asked for by a load that a release (or a newer load) has ended: not this level's any more.
        if (assetCatalogue != nullptr) {
            assetCatalogue->ReleaseSprite(result.reference);
        }
        return;
    }
    PuzzleLevelData& data = puzzleLevelDataList[subLevel];
    const std::string& reference = odd ? data.puzzleOddObjectSpriteReference : data.puzzleSameObjectSpriteReference;
    // Counted per reference, not per board: a picture used by two boards is loaded twice and
    // stands at 2 here.
    ++_heldLevelAssets[reference];
    (odd ? data.puzzleOddObjectSprite : data.puzzleSameObjectSprite) = result.sprite;
    ++_loadedLevelAssetsCounter;
    if (panelLevelLoading != nullptr) {
        panelLevelLoading->SetProggress(_loadedLevelAssetsCounter, _numberOflevelAssets);
    }
    if (_loadedLevelAssetsCounter == _numberOflevelAssets) {
        _levelAssetsLoaded = true;
        engine::Log::Info("All level assets are loaded");
    }
}

void PuzzleLevel::ReleaseLevelAssets() {
    engine::Log::Info("Starting to release loaded level assets");
    // Must change even when nothing is held yet, since requests may still be open and their
    // answers would otherwise be stored in a released level.
    ++_currentLoad; // pictures still on their way are given back when they arrive
    if (assetCatalogue != nullptr) {
        const auto releaseHeld = [this](const std::string& reference) {
            // The entry is erased once its counts are returned, so a reference shared by several
            // boards is given back in full at its first board and skipped at the others. With a
            // count of 2, the first visit releases twice and the second finds no entry.
            auto held = _heldLevelAssets.find(reference);
            if (reference.empty() || held == _heldLevelAssets.end()) {
                return;
            }
            // Stops early if the catalogue no longer has the picture, so it is not asked to
            // release one it has already dropped.
            for (std::int32_t count = held->second; count > 0 && assetCatalogue->IsSpriteLoaded(reference); --count) {
                assetCatalogue->ReleaseSprite(reference);
            }
            _heldLevelAssets.erase(held);
        };
        for (const PuzzleLevelData& data : puzzleLevelDataList) {
            releaseHeld(data.puzzleOddObjectSpriteReference);
            releaseHeld(data.puzzleSameObjectSpriteReference);
        }
    }
    _heldLevelAssets.clear();
    engine::Log::Info("All loaded level assets are released");
    _levelAssetsLoaded = false;
}

// Null means that the board has no sound of its own for this outcome, or that there is no such
// board. The pointer refers into puzzleLevelDataList, so it must not be kept across a change to
// that list.
const SoundClip* PuzzleLevel::CustomAnswerSound(std::size_t board, bool succeeded) const {
    if (board >= puzzleLevelDataList.size()) {
        return nullptr;
    }
    const PuzzleLevelData& data = puzzleLevelDataList[board];
    if (succeeded) {
        return data.useCustomFindOddSucceedSound ? &data.customFindOddSucceedSound : nullptr;
    }
    return data.useCustomFindOddFailedSound ? &data.customFindOddFailedSound : nullptr;
}

} // namespace zelvoria
