#pragma once

#include "platform/assets/IAssetCatalogue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The catalogue for tests: nothing is read from disk, and the test decides what every load yields
// and when it finishes, in any order. Counting and the immediate answer for a reference that
// already holds its picture work as in FileAssetCatalogue. Completions go through the poster like
// the real catalogue's, so they run where the engine runs main-thread tasks.
class ScriptedAssetCatalogue final : public IAssetCatalogue {
public:
    explicit ScriptedAssetCatalogue(MainThreadPoster postToMainThread);
    ~ScriptedAssetCatalogue() override;
    ScriptedAssetCatalogue(const ScriptedAssetCatalogue&) = delete;
    ScriptedAssetCatalogue& operator=(const ScriptedAssetCatalogue&) = delete;

    // What a load yields, looked up when it finishes. By default a reference yields a small white
    // placeholder of its own (the same sprite every time) and a folder fails as missing.
    void SetSprite(const std::string& reference, engine::SpritePtr sprite);
    void SetFolder(const std::string& folder, std::vector<engine::SpritePtr> sprites);
    void SetFolder(const std::string& folder, int frameCount); // placeholder frames "000", "001", …
    void SetFailure(const std::string& referenceOrFolder, std::string error);
    void ClearFailure(const std::string& referenceOrFolder);

    // When a load finishes. Without a latency it waits for Complete or CompleteAll.
    void SetLatency(const std::string& referenceOrFolder, double seconds);
    void SetDefaultLatency(std::optional<double> seconds);
    // Finishes the loads whose latency has run out, earliest due first (then in request order).
    void Advance(double seconds);

    // The references and folders of the loads not finished yet, oldest request first.
    [[nodiscard]] std::vector<std::string> PendingRequests() const;
    // Finishes the oldest pending load of `referenceOrFolder`; false when there is none.
    bool Complete(const std::string& referenceOrFolder);
    // Finishes every pending load, oldest first; returns how many.
    int CompleteAll();

    // How many loads of `referenceOrFolder` were asked for, answered from the held picture or not.
    [[nodiscard]] int LoadRequestCount(const std::string& referenceOrFolder) const;

    void LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) override;
    void ReleaseSprite(const std::string& reference) override;
    [[nodiscard]] bool IsSpriteLoaded(const std::string& reference) const override;
    [[nodiscard]] int SpriteReferenceCount(const std::string& reference) const override;
    void LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) override;

private:
    struct State;
    struct Request {
        std::uint64_t order = 0;
        std::string name; // the key, or what the caller gave when it is not a valid reference
        bool valid = true;
        SpriteCompletion sprite; // set for a sprite load
        FolderCompletion folder; // set for a folder load
        std::optional<double> due;
    };

    [[nodiscard]] static std::string Key(const std::string& referenceOrFolder);
    void Enqueue(Request request);
    void Finish(Request request);
    void PostToState(std::function<void(State&)> task) const;

    MainThreadPoster _post;
    std::shared_ptr<State> _state;
    std::vector<Request> _pending; // in request order
    std::map<std::string, engine::SpritePtr> _sprites;
    std::map<std::string, std::vector<engine::SpritePtr>> _folders;
    std::map<std::string, std::string> _failures;
    std::map<std::string, double> _latencies;
    std::map<std::string, int> _requestCounts;
    std::optional<double> _defaultLatency;
    double _now = 0;
    std::uint64_t _nextOrder = 0;
};

} // namespace platform
