#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "gameplay/level/PuzzleLevelData.h"
#include "shell/ILevelAssets.h"
#include "shell/SoundClip.h"

namespace platform {
class IAssetCatalogue;
struct SpriteLoadResult;
} // namespace platform

namespace zelvoria {

class ILevelLoadingProgress;

// A level: how its button looks in the levels menu, its overrides, and its boards in play order.
// Its pictures are loaded together before its first board and released when another level loads.
class PuzzleLevel : public ILevelAssets {
public:
    std::int32_t puzzleLevelId = 0; // counted from 1
    std::string puzzleLevelName;
    // The button picture: none until a levels page first shows the level, then read from
    // `puzzleLevelSpriteReference` through the catalogue (start-up shows no levels page).
    engine::SpritePtr puzzleLevelSprite;
    std::string puzzleLevelSpriteReference;
    engine::Color puzzleLevelColor{1, 1, 1, 1};
    engine::Color puzzleLevelTextColor{0, 0, 0, 1};
    bool newLevel = false;
    bool useCustomBackgroundMusicPlaylist = false;
    SoundPlaylist customBackgroundMusicPlaylist;
    bool useCustomBackgroundColor = false;
    engine::Color customBackgroundColor{};
    // The seconds each board of this level gives, instead of the configuration's maxTime: small
    // early grids are quick, and the time grows with the grids.
    bool useCustomMaxTime = false;
    float customMaxTime = 0;
    std::vector<PuzzleLevelData> puzzleLevelDataList;

    // Where the pictures come from; set by the scene.
    platform::IAssetCatalogue* assetCatalogue = nullptr;

    // First activation: fixes the number of pictures the level needs.
    void Start() override;

    // Hands the button picture to `show`: at once when it is held, else once it has loaded (not at
    // all when there is none or it cannot be read; the catalogue logs why).
    void RequestLevelSprite(std::function<void(const engine::SpritePtr&)> show);

    [[nodiscard]] bool IsLevelAssetsLoaded() const { return _levelAssetsLoaded; }
    [[nodiscard]] bool IsLevelUnlocked() const;
    // Starts every picture's load and returns at once; progress goes to the loading panel, which
    // must outlive the loads. Loads still on their way from an earlier call no longer count.
    void LoadLevelAssets(ILevelLoadingProgress* panelLevelLoading);
    // Gives the catalogue back every picture this level holds, and any still on its way when it
    // arrives.
    void ReleaseLevelAssets() override;
    [[nodiscard]] std::int32_t LevelId() const override { return puzzleLevelId; }
    [[nodiscard]] const SoundClip* CustomAnswerSound(std::size_t board, bool succeeded) const override;

    [[nodiscard]] std::int32_t GetLoadedLevelAssetsCounter() const { return _loadedLevelAssetsCounter; }
    [[nodiscard]] std::int32_t GetNumberOfLevelAssets() const { return _numberOflevelAssets; }

private:
    void RequestSprite(std::size_t subLevel, bool odd, ILevelLoadingProgress* panelLevelLoading);
    void OnSpriteLoaded(std::uint64_t load, std::size_t subLevel, bool odd, const platform::SpriteLoadResult& result,
                        ILevelLoadingProgress* panelLevelLoading);

    std::int32_t _loadedLevelAssetsCounter = 0;
    std::int32_t _numberOflevelAssets = 0;
    bool _levelAssetsLoaded = false;
    // The catalogue counts every load that succeeds, so the level remembers how many of each
    // reference it took and gives back exactly those.
    std::map<std::string, std::int32_t> _heldLevelAssets;
    // Which LoadLevelAssets a completion answers; a release or a new load ends the current one.
    std::uint64_t _currentLoad = 0;
};

} // namespace zelvoria
