/*
 * Loads sprites and folders of sprites on worker threads and completes each request through the
 * poster given to the constructor. A request is normalised to a key, then answered from what is in
 * memory, joined to work under way or queued as a new job; the job posts its result back, where
 * FinishSprite or FinishFolder runs the waiting completions. The shared State has no lock, so the
 * public methods belong on the thread where the poster runs its tasks. Jobs and posted tasks refer
 * to it weakly, and its closed flag silences them once the catalogue goes.
 */
#include "platform/assets/FileAssetCatalogue.h"

#include "engine/Log.h"
#include "platform/assets/ResourcePath.h"
#include "platform/assets/SpriteReferenceTable.h"
#include "platform/image/Png.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

struct FileAssetCatalogue::State {
    bool closed = false; // the catalogue is being destroyed: run no more completions
    SpriteReferenceTable held;
    std::map<std::string, std::vector<SpriteCompletion>> waitingSprites; // a decode is on its way
    std::map<std::string, std::vector<FolderCompletion>> waitingFolders;
    // The frames of each folder last read, so players of the same animation share them while any
    // of them is alive.
    std::map<std::string, std::vector<std::weak_ptr<const engine::Sprite>>> folderFrames;
    std::map<std::string, int> folderReads;

    void FinishSprite(const std::string& key, const engine::SpritePtr& sprite, const std::string& error) {
        // The waiting list leaves the map before any completion runs, so a completion may ask for
        // the same key again without changing the list being walked.
        auto node = waitingSprites.extract(key);
        if (node.empty()) {
            return;
        }
        if (!sprite) {
            engine::Log::Warning(error);
        }
        for (const SpriteCompletion& completion : node.mapped()) {
            // A completion may destroy the catalogue. The task that called this still holds the
            // State, so the flag can be read and the remaining completions are dropped.
            if (closed) {
                return;
            }
            if (sprite) {
                // Each waiting request acquires for itself: two requests joined to one decode make
                // two acquisitions.
                const int count = held.Acquire(key, sprite);
                completion(SpriteLoadResult{key, held.Find(key), "", count});
            } else {
                completion(SpriteLoadResult{key, nullptr, error, 0});
            }
        }
    }

    void FinishFolder(const std::string& key, const std::vector<engine::SpritePtr>& sprites, const std::string& error) {
        auto node = waitingFolders.extract(key);
        if (node.empty()) {
            return;
        }
        // An empty error is what marks success, so a read that found no sprites and raised no
        // error completes with an empty list.
        if (error.empty()) {
            folderFrames[key].assign(sprites.begin(), sprites.end());
        } else {
            engine::Log::Warning(error);
        }
        const SpriteFolderLoadResult result{key, error.empty() ? sprites : std::vector<engine::SpritePtr>{}, error};
        for (const FolderCompletion& completion : node.mapped()) {
            if (closed) {
                return;
            }
            completion(result);
        }
    }

    // The frames of a folder read before, when every one of them is still alive.
    [[nodiscard]] std::optional<std::vector<engine::SpritePtr>> SharedFrames(const std::string& key) const {
        auto found = folderFrames.find(key);
        // An empty frame list counts as not read, so a later request reads the folder again.
        if (found == folderFrames.end() || found->second.empty()) {
            return std::nullopt;
        }
        std::vector<engine::SpritePtr> frames;
        frames.reserve(found->second.size());
        for (const auto& frame : found->second) {
            auto alive = frame.lock();
            // One expired frame spoils the set: with 7 of 8 still alive, the whole folder is read
            // again.
            if (!alive) {
                return std::nullopt;
            }
            frames.push_back(std::move(alive));
        }
        return frames;
    }
};

namespace {

std::string OutsideRootError(const std::string& reference) {
    return "Asset reference '" + reference + "' is not a relative path inside the resources folder";
}

} // namespace

// The build may fix the folder; otherwise it is "resources" relative to the process's working
// directory.
std::filesystem::path FileAssetCatalogue::DefaultResourcesRoot() {
#ifdef ZELVORIA_RESOURCES_DIR
    return ZELVORIA_RESOURCES_DIR;
#else
    return "resources";
#endif
}

FileAssetCatalogue::FileAssetCatalogue(MainThreadPoster postToMainThread, FileAssetCatalogueOptions options)
    : _post(std::move(postToMainThread)),
      _root(options.resourcesRoot.empty() ? DefaultResourcesRoot() : std::move(options.resourcesRoot)),
      _state(std::make_shared<State>()), _cancelled(std::make_shared<std::atomic<bool>>(false)),
      _workers(options.workerThreads) {
    if (!_post) {
        throw std::invalid_argument("FileAssetCatalogue needs a way to post to the main thread");
    }
}

FileAssetCatalogue::~FileAssetCatalogue() {
    // Raised before the workers are stopped, so a result that is already posted finds it and runs
    // no completion.
    _state->closed = true;
    StopLoading();
}

void FileAssetCatalogue::StopLoading() {
    _cancelled->store(true);
    _workers.Stop();
}

void FileAssetCatalogue::PostToState(std::function<void(State&)> task) const {
    // A queued task does not keep the State alive. Locking it does so for the length of the task,
    // even if the completion destroys the catalogue.
    _post([weak = std::weak_ptr<State>(_state), task = std::move(task)] {
        if (auto state = weak.lock(); state && !state->closed) {
            task(*state);
        }
    });
}

void FileAssetCatalogue::LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) {
    const std::optional<std::string> key = ResourcePath::Normalize(reference);
    if (!key) {
        const std::string error = OutsideRootError(reference);
        engine::Log::Warning(error);
        // A refusal goes through the poster like every other outcome, so callers have one way of
        // being answered.
        PostToState([reference, error, completion = std::move(completion)](State&) {
            completion(SpriteLoadResult{reference, nullptr, error, 0});
        });
        return;
    }
    if (engine::SpritePtr held = _state->held.Find(*key)) {
        // The task has its own pointer to the sprite, so a release before it runs cannot lose the
        // image. The reference is counted when the task runs, not at the call.
        PostToState([key = *key, held = std::move(held), completion = std::move(completion)](State& state) {
            const int count = state.held.Acquire(key, held);
            completion(SpriteLoadResult{key, state.held.Find(key), "", count});
        });
        return;
    }
    std::vector<SpriteCompletion>& waiting = _state->waitingSprites[*key];
    waiting.push_back(std::move(completion));
    // The list's size tells who came first: three requests made before the decode ends see 1, 2
    // and 3, and only the one that sees 1 queues a job.
    if (waiting.size() > 1) {
        return; // joins the decode already on its way
    }
    // The job captures copies and not `this`, so it does not lean on the catalogue's lifetime.
    _workers.Enqueue(
        [post = _post, weak = std::weak_ptr<State>(_state), cancelled = _cancelled, key = *key, path = _root / *key] {
            if (cancelled->load()) {
                return;
            }
            engine::SpritePtr sprite;
            std::string error;
            try {
                sprite = std::make_shared<const engine::Sprite>(LoadPng(path));
            } catch (const std::exception& e) {
                // Failure must still reach the post below: otherwise the waiting list would stay
                // in the map, and later requests would join a decode that is over.
                error = e.what();
            }
            post([weak, key, sprite = std::move(sprite), error = std::move(error)] {
                if (auto state = weak.lock(); state && !state->closed) {
                    state->FinishSprite(key, sprite, error);
                }
            });
        });
}

void FileAssetCatalogue::ReleaseSprite(const std::string& reference) {
    const std::optional<std::string> key = ResourcePath::Normalize(reference);
    // A reference outside the root and a sprite that is not held end in the same warning.
    if (!key || !_state->held.Release(*key)) {
        engine::Log::Warning("Released sprite '" + reference + "' that is not loaded");
    }
}

bool FileAssetCatalogue::IsSpriteLoaded(const std::string& reference) const {
    const std::optional<std::string> key = ResourcePath::Normalize(reference);
    return key && _state->held.Find(*key) != nullptr;
}

int FileAssetCatalogue::SpriteReferenceCount(const std::string& reference) const {
    const std::optional<std::string> key = ResourcePath::Normalize(reference);
    return key ? _state->held.Count(*key) : 0;
}

int FileAssetCatalogue::FolderReadCount(const std::string& folder) const {
    const std::optional<std::string> key = ResourcePath::Normalize(folder);
    if (!key) {
        return 0;
    }
    auto found = _state->folderReads.find(*key);
    // Looked up with find, so asking about a folder that was never read adds no entry.
    return found != _state->folderReads.end() ? found->second : 0;
}

void FileAssetCatalogue::LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) {
    const std::optional<std::string> key = ResourcePath::Normalize(folder);
    if (!key) {
        const std::string error = OutsideRootError(folder);
        engine::Log::Warning(error);
        PostToState([folder, error, completion = std::move(completion)](State&) {
            completion(SpriteFolderLoadResult{folder, {}, error});
        });
        return;
    }
    // The frames travel with the task as strong pointers, so they cannot expire before the
    // completion runs.
    if (auto frames = _state->SharedFrames(*key)) {
        PostToState([key = *key, frames = std::move(*frames), completion = std::move(completion)](State&) {
            completion(SpriteFolderLoadResult{key, frames, ""});
        });
        return;
    }
    std::vector<FolderCompletion>& waiting = _state->waitingFolders[*key];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) {
        return; // joins the read already on its way
    }
    // Counts reads, held ones included, and not requests: those that join a read or are served
    // from shared frames have returned by now.
    ++_state->folderReads[*key];
    if (_folderReadsHeld) {
        // The waiting list is already in place, so later requests for this folder join it and the
        // key is held once.
        _heldFolderReads.push_back(*key);
        return;
    }
    ReadFolder(*key);
}

void FileAssetCatalogue::HoldFolderReads() { _folderReadsHeld = true; }

void FileAssetCatalogue::ResumeFolderReads() {
    _folderReadsHeld = false;
    // The member is emptied before the reads are queued, so resuming again does not repeat them.
    for (const std::string& key : std::exchange(_heldFolderReads, {})) {
        ReadFolder(key);
    }
}

void FileAssetCatalogue::ReadFolder(const std::string& key) {
    _workers.Enqueue(
        [post = _post, weak = std::weak_ptr<State>(_state), cancelled = _cancelled, key, path = _root / key] {
            std::vector<engine::SpritePtr> sprites;
            std::string error;
            try {
                for (const std::filesystem::path& file : ResourcePath::ListPngFiles(path)) {
                    if (cancelled->load()) {
                        return; // the catalogue is going: no need to read the rest
                    }
                    sprites.push_back(std::make_shared<const engine::Sprite>(LoadPng(file)));
                }
            } catch (const std::exception& e) {
                error = "Could not load the sprites of '" + key + "': " + e.what();
                // One unreadable file fails the whole folder: if the third of five throws, the two
                // already decoded are dropped.
                sprites.clear();
            }
            post([weak, key, sprites = std::move(sprites), error = std::move(error)] {
                if (auto state = weak.lock(); state && !state->closed) {
                    state->FinishFolder(key, sprites, error);
                }
            });
        });
}

} // namespace platform
