#pragma once

#include "platform/assets/IAssetCatalogue.h"
#include "platform/assets/WorkerPool.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FileAssetCatalogueOptions {
    std::filesystem::path resourcesRoot; // empty: FileAssetCatalogue::DefaultResourcesRoot()
    int workerThreads = 1;               // PNGs are decoded one at a time in any case (see Png.cpp)
};

// Reads the packaged PNG files under the resources root. Decoding runs on a worker thread (or a
// small pool); every completion is handed to the main thread through the poster given at
// construction, never run on a worker. Loads of a reference already on its way share one decode.
// Call every operation on the main thread. Destroying the catalogue waits for the decodes under
// way and drops every completion not yet run, including those already handed to the poster.
class FileAssetCatalogue final : public IAssetCatalogue {
public:
    [[nodiscard]] static std::filesystem::path DefaultResourcesRoot(); // the build's resources folder

    explicit FileAssetCatalogue(MainThreadPoster postToMainThread, FileAssetCatalogueOptions options = {});
    ~FileAssetCatalogue() override;
    FileAssetCatalogue(const FileAssetCatalogue&) = delete;
    FileAssetCatalogue& operator=(const FileAssetCatalogue&) = delete;

    // At quit, before anything else is let go: every load under way stops after the picture it is
    // on and is waited for, and none starts again: what is not read by then never answers.
    void StopLoading();

    // Folder reads asked for while held wait, in order, until Resume: a window's first frame is
    // drawn before the animations' frames are decoded beside it, so the start is not slowed by
    // pictures nobody sees moving yet. Single pictures are read at once either way.
    void HoldFolderReads();
    void ResumeFolderReads();

    void LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) override;
    void ReleaseSprite(const std::string& reference) override;
    [[nodiscard]] bool IsSpriteLoaded(const std::string& reference) const override;
    [[nodiscard]] int SpriteReferenceCount(const std::string& reference) const override;
    void LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) override;

    // How many times the files of `folder` were read and decoded; loads that joined a read on its
    // way or were answered with frames still held do not count.
    [[nodiscard]] int FolderReadCount(const std::string& folder) const;

    [[nodiscard]] const std::filesystem::path& ResourcesRoot() const { return _root; }

private:
    struct State; // main-thread bookkeeping; tasks handed to the poster hold it weakly

    // Runs `task` on the main thread unless the catalogue is gone by then.
    void PostToState(std::function<void(State&)> task) const;

    // Reads `key`'s files off the main thread and answers its waiting loads.
    void ReadFolder(const std::string& key);

    MainThreadPoster _post;
    std::filesystem::path _root;
    std::shared_ptr<State> _state;
    std::shared_ptr<std::atomic<bool>> _cancelled; // read by the workers
    bool _folderReadsHeld = false;
    std::vector<std::string> _heldFolderReads; // in the order they were asked for
    WorkerPool _workers;                       // last member: stops before anything it could touch goes
};

} // namespace platform
