#include "gameplay/level/PuzzleLevel.h"

#include "data/GameDataManager.h"
#include "gameplay/level/ILevelLoadingProgress.h"
#include "platform/assets/IAssetCatalogue.h"
#include "platform/engine/Log.h"

namespace zelvoria {

void PuzzleLevel::Start() { _numberOflevelAssets = 2 * static_cast<std::int32_t>(puzzleLevelDataList.size()); }

bool PuzzleLevel::IsLevelUnlocked() const {
    if (GameDataManager::IsAllLevelsUnlocked()) {
        return true;
    }
    return puzzleLevelId - 1 <= GameDataManager::GetLastUnlockedLevelIndex();
}

void PuzzleLevel::LoadLevelAssets(ILevelLoadingProgress* panelLevelLoading) {
    _loadedLevelAssetsCounter = 0;
    // The level may be loaded before its object was ever active; the count is the same.
    _numberOflevelAssets = 2 * static_cast<std::int32_t>(puzzleLevelDataList.size());
    engine::Log::Info("Starting to load level assets");
    if (assetCatalogue == nullptr) {
        engine::Log::Error("No asset catalogue: the level's pictures cannot be loaded");
        return;
    }
    engine::Ref<PuzzleLevel> self(this);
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
        assetCatalogue->LoadSpriteAsync(data.puzzleOddObjectSpriteReference,
                                        [self, i, panelLevelLoading](const platform::SpriteLoadResult& result) {
                                            if (PuzzleLevel* level = self.get()) {
                                                level->OnSpriteLoaded(i, true, result, panelLevelLoading);
                                            }
                                        });
        assetCatalogue->LoadSpriteAsync(data.puzzleSameObjectSpriteReference,
                                        [self, i, panelLevelLoading](const platform::SpriteLoadResult& result) {
                                            if (PuzzleLevel* level = self.get()) {
                                                level->OnSpriteLoaded(i, false, result, panelLevelLoading);
                                            }
                                        });
    }
}

void PuzzleLevel::OnSpriteLoaded(std::size_t subLevel, bool odd, const platform::SpriteLoadResult& result,
                                 ILevelLoadingProgress* panelLevelLoading) {
    if (!result.Succeeded()) {
        engine::Log::Info(odd ? "puzzleLevelData.puzzleOddObjectSpriteReference failed to load"
                              : "puzzleLevelData.puzzleSameObjectSpriteReference failed to load");
        return;
    }
    if (subLevel >= puzzleLevelDataList.size()) {
        return;
    }
    PuzzleLevelData& data = puzzleLevelDataList[subLevel];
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
    if (assetCatalogue != nullptr) {
        for (const PuzzleLevelData& data : puzzleLevelDataList) {
            if (!data.puzzleOddObjectSpriteReference.empty() &&
                assetCatalogue->IsSpriteLoaded(data.puzzleOddObjectSpriteReference)) {
                assetCatalogue->ReleaseSprite(data.puzzleOddObjectSpriteReference);
            }
            if (!data.puzzleSameObjectSpriteReference.empty() &&
                assetCatalogue->IsSpriteLoaded(data.puzzleSameObjectSpriteReference)) {
                assetCatalogue->ReleaseSprite(data.puzzleSameObjectSpriteReference);
            }
        }
    }
    engine::Log::Info("All loaded level assets are released");
    _levelAssetsLoaded = false;
}

} // namespace zelvoria
