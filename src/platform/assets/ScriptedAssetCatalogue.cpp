/*
 * Answers asset loads from scripted results and a clock of its own instead of a disk. A load with
 * no held picture becomes a Request in _pending; Advance, Complete or CompleteAll takes it out and
 * passes it to Finish, which looks up the scripted answer and posts the completion. A sprite load
 * whose picture is already held skips that queue and is posted at once. Scripts, requests and
 * queries share the same normalised keys, so different spellings of a path meet. Counts rise
 * inside the posted tasks, so a finished load holds nothing until its task has run.
 */
#include "platform/assets/ScriptedAssetCatalogue.h"

#include "engine/Log.h"
#include "platform/assets/ResourcePath.h"
#include "platform/assets/SpriteReferenceTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace platform {

// Posted tasks reach nothing of the catalogue but this, through a weak pointer, so whatever they
// change must live here.
struct ScriptedAssetCatalogue::State {
    SpriteReferenceTable held;
};

namespace {

engine::SpritePtr Placeholder(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = 4;
    sprite->height = 4;
    sprite->rgba.assign(4 * 4 * 4, 255);
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

} // namespace

ScriptedAssetCatalogue::ScriptedAssetCatalogue(MainThreadPoster postToMainThread)
    : _post(std::move(postToMainThread)), _state(std::make_shared<State>()) {
    if (!_post) {
        throw std::invalid_argument("ScriptedAssetCatalogue needs a way to post to the main thread");
    }
}

ScriptedAssetCatalogue::~ScriptedAssetCatalogue() = default;

// An invalid path falls back to its raw text, the same name the load methods give such a request,
// so Complete and LoadRequestCount still find it.
std::string ScriptedAssetCatalogue::Key(const std::string& referenceOrFolder) {
    return ResourcePath::Normalize(referenceOrFolder).value_or(referenceOrFolder);
}

// A null sprite brings the placeholder back, since Finish fills an empty entry with a new one.
void ScriptedAssetCatalogue::SetSprite(const std::string& reference, engine::SpritePtr sprite) {
    _sprites[Key(reference)] = std::move(sprite);
}

void ScriptedAssetCatalogue::SetFolder(const std::string& folder, std::vector<engine::SpritePtr> sprites) {
    _folders[Key(folder)] = std::move(sprites);
}

// A count of 3 gives "000", "001" and "002"; 0 gives a folder that loads successfully with no
// frames, unlike one never set.
void ScriptedAssetCatalogue::SetFolder(const std::string& folder, int frameCount) {
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < frameCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", i);
        frames.push_back(Placeholder(name));
    }
    SetFolder(folder, std::move(frames));
}

// An empty text does not make a load fail: Finish reads an empty error as no failure.
void ScriptedAssetCatalogue::SetFailure(const std::string& referenceOrFolder, std::string error) {
    _failures[Key(referenceOrFolder)] = std::move(error);
}

void ScriptedAssetCatalogue::ClearFailure(const std::string& referenceOrFolder) {
    _failures.erase(Key(referenceOrFolder));
}

// The due time is fixed in Enqueue, so a change here leaves loads already pending as they are.
void ScriptedAssetCatalogue::SetLatency(const std::string& referenceOrFolder, double seconds) {
    _latencies[Key(referenceOrFolder)] = seconds;
}

void ScriptedAssetCatalogue::SetDefaultLatency(std::optional<double> seconds) { _defaultLatency = seconds; }

void ScriptedAssetCatalogue::PostToState(std::function<void(State&)> task) const {
    _post([weak = std::weak_ptr<State>(_state), task = std::move(task)] {
        // The locked pointer keeps the state alive to the end of the task, even if the completion
        // destroys the catalogue.
        if (auto state = weak.lock()) {
            task(*state);
        }
    });
}

void ScriptedAssetCatalogue::Enqueue(Request request) {
    ++_requestCounts[request.name];
    request.order = _nextOrder++;
    // A latency set for the name wins over the default: asked for at 2.0 with latency 0.5, the
    // load is due at 2.5. With neither, due stays empty and Advance passes the request by.
    auto latency = _latencies.find(request.name);
    if (latency != _latencies.end()) {
        request.due = _now + latency->second;
    } else if (_defaultLatency) {
        request.due = _now + *_defaultLatency;
    }
    _pending.push_back(std::move(request));
}

void ScriptedAssetCatalogue::LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) {
    const std::optional<std::string> key = ResourcePath::Normalize(reference);
    if (key) {
        if (engine::SpritePtr held = _state->held.Find(*key)) {
            ++_requestCounts[*key];
            // The task carries the picture along, so a ReleaseSprite that drops the last count
            // before it runs does no harm: Acquire takes the picture up again with count 1.
            // Scripted failures and latencies play no part on this path.
            PostToState([key = *key, held = std::move(held), completion = std::move(completion)](State& state) {
                const int count = state.held.Acquire(key, held);
                completion(SpriteLoadResult{key, state.held.Find(key), "", count});
            });
            return;
        }
    }
    Request request;
    request.name = key.value_or(reference);
    request.valid = key.has_value();
    // Finish tells a sprite load from a folder load by which completion is set, so this one must
    // not be empty.
    request.sprite = std::move(completion);
    Enqueue(std::move(request));
}

void ScriptedAssetCatalogue::LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) {
    const std::optional<std::string> key = ResourcePath::Normalize(folder);
    Request request;
    request.name = key.value_or(folder);
    request.valid = key.has_value();
    request.folder = std::move(completion);
    Enqueue(std::move(request));
}

void ScriptedAssetCatalogue::Finish(Request request) {
    std::string error;
    if (!request.valid) {
        error = "Asset reference '" + request.name + "' is not a relative path inside the resources folder";
    } else if (auto failure = _failures.find(request.name); failure != _failures.end()) {
        error = failure->second;
    }

    if (request.sprite) {
        if (!error.empty()) {
            PostToState([name = request.name, error, completion = std::move(request.sprite)](State&) {
                completion(SpriteLoadResult{name, nullptr, error, 0});
            });
            return;
        }
        // The reference points into the map, so a placeholder made here is kept and later loads of
        // the name yield the same sprite.
        engine::SpritePtr& sprite = _sprites[request.name];
        if (!sprite) {
            sprite = Placeholder(std::filesystem::path(request.name).stem().string());
        }
        PostToState([name = request.name, sprite, completion = std::move(request.sprite)](State& state) {
            const int count = state.held.Acquire(name, sprite);
            // Another load may have stored a picture first, and Acquire keeps that one, so the
            // answer is read back from the table.
            completion(SpriteLoadResult{name, state.held.Find(name), "", count});
        });
        return;
    }

    auto folder = _folders.find(request.name);
    if (error.empty() && folder == _folders.end()) {
        error = "no such resource folder '" + request.name + "'";
    }
    // The folder iterator is followed only when error is empty, which the check above allows only
    // for a folder that was found.
    std::vector<engine::SpritePtr> sprites = error.empty() ? folder->second : std::vector<engine::SpritePtr>{};
    PostToState(
        [name = request.name, sprites = std::move(sprites), error, completion = std::move(request.folder)](State&) {
            completion(SpriteFolderLoadResult{name, sprites, error});
        });
}

void ScriptedAssetCatalogue::Advance(double seconds) {
    _now += seconds;
    for (;;) {
        auto next = _pending.end();
        for (auto it = _pending.begin(); it != _pending.end(); ++it) {
            // The strict comparison leaves the earlier request in front when two are due at the
            // same time. With loads due at 0.5 and 0.2, Advance(1) from 0 finishes the second one
            // first.
            if (it->due && *it->due <= _now && (next == _pending.end() || *it->due < *next->due)) {
                next = it;
            }
        }
        if (next == _pending.end()) {
            return;
        }
        Request request = std::move(*next);
        _pending.erase(next);
        Finish(std::move(request));
    }
}

std::vector<std::string> ScriptedAssetCatalogue::PendingRequests() const {
    std::vector<std::string> names;
    names.reserve(_pending.size());
    for (const Request& request : _pending) {
        names.push_back(request.name);
    }
    return names;
}

bool ScriptedAssetCatalogue::Complete(const std::string& referenceOrFolder) {
    const std::string key = Key(referenceOrFolder);
    // Requests stay in the order they were asked for, so the first match is the oldest. A sprite
    // load and a folder load of the same name are not told apart.
    auto found = std::find_if(_pending.begin(), _pending.end(), [&](const Request& r) { return r.name == key; });
    if (found == _pending.end()) {
        return false;
    }
    Request request = std::move(*found);
    _pending.erase(found);
    Finish(std::move(request));
    return true;
}

int ScriptedAssetCatalogue::CompleteAll() {
    std::vector<Request> pending;
    // Emptying _pending first means a load added while these finish waits for a later call. The
    // moved-from entries stay in the local list, so its size is still the number finished.
    pending.swap(_pending);
    for (Request& request : pending) {
        Finish(std::move(request));
    }
    return static_cast<int>(pending.size());
}

int ScriptedAssetCatalogue::LoadRequestCount(const std::string& referenceOrFolder) const {
    auto found = _requestCounts.find(Key(referenceOrFolder));
    return found == _requestCounts.end() ? 0 : found->second;
}

void ScriptedAssetCatalogue::ReleaseSprite(const std::string& reference) {
    if (!_state->held.Release(Key(reference))) {
        engine::Log::Warning("Released sprite '" + reference + "' that is not loaded");
    }
}

bool ScriptedAssetCatalogue::IsSpriteLoaded(const std::string& reference) const {
    return _state->held.Find(Key(reference)) != nullptr;
}

int ScriptedAssetCatalogue::SpriteReferenceCount(const std::string& reference) const {
    return _state->held.Count(Key(reference));
}

} // namespace platform
