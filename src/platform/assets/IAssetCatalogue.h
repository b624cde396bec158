#pragma once
// The game's pictures that live outside the scene: level pictures loaded by reference while a level
// is about to be played, and the frames of the animated emoji under "noto-emoji-animation/".
// References and folders are paths relative to the packaged resources root, with '/' separators,
// e.g. "levels/01/odd_03.png" or "noto-emoji-animation/Heart-red/".

#include "engine/Render.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Hands a task to the main thread (the engine's main-thread queue). Must be safe to call from any
// thread; tasks run in the order they were handed over.
using MainThreadPoster = std::function<void(std::function<void()>)>;

struct SpriteLoadResult {
    std::string reference;
    engine::SpritePtr sprite; // none when the load failed
    std::string error;        // why it failed; empty on success
    int referenceCount = 0;   // loads of this reference now held, this one included; 0 on failure
    [[nodiscard]] bool Succeeded() const { return sprite != nullptr; }
};

struct SpriteFolderLoadResult {
    std::string folder;
    std::vector<engine::SpritePtr> sprites; // every PNG of the folder, in file name order
    std::string error;                      // why it failed; empty on success
    [[nodiscard]] bool Succeeded() const { return error.empty(); }
};

class IAssetCatalogue {
public:
    using SpriteCompletion = std::function<void(const SpriteLoadResult&)>;
    using FolderCompletion = std::function<void(const SpriteFolderLoadResult&)>;

    virtual ~IAssetCatalogue() = default;

    // Starts loading and returns at once. The completion runs later on the main thread, exactly once
    // (never inside this call), unless the catalogue is destroyed first. Every success holds one
    // count on the reference until a ReleaseSprite; a reference that already holds its picture is
    // answered with it straight away (at the next main-thread turn), one count more.
    virtual void LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) = 0;
    // Gives back one count; at zero the catalogue lets go of the picture (holders of the sprite keep
    // theirs). Releasing a reference that holds nothing only logs a warning.
    virtual void ReleaseSprite(const std::string& reference) = 0;
    [[nodiscard]] virtual bool IsSpriteLoaded(const std::string& reference) const = 0;
    [[nodiscard]] virtual int SpriteReferenceCount(const std::string& reference) const = 0;

    // Loads every sprite of a folder (not of its subfolders), sorted by file name, with the same
    // completion rules. Folder loads are not counted: the sprites live while someone holds them.
    virtual void LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) = 0;
};

} // namespace platform
