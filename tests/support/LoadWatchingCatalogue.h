#pragma once
// The game's asset catalogue as the harness hands it to the scene: every call goes to the real
// catalogue, and the loads still on their way (started, their completion not yet run) are
// counted, so the harness can wait for the workers' answers in real time instead of letting the
// game's clock run out on a slow machine.

#include <string>

#include "platform/assets/IAssetCatalogue.h"

namespace zelvoria::testing {

class LoadWatchingCatalogue final : public platform::IAssetCatalogue {
public:
    explicit LoadWatchingCatalogue(platform::IAssetCatalogue& catalogue) : _catalogue(catalogue) {}

    void LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) override {
        ++_onTheirWay;
        _catalogue.LoadSpriteAsync(reference, [this, completion = std::move(completion)](const auto& result) {
            --_onTheirWay;
            completion(result);
        });
    }
    void ReleaseSprite(const std::string& reference) override { _catalogue.ReleaseSprite(reference); }
    [[nodiscard]] bool IsSpriteLoaded(const std::string& reference) const override {
        return _catalogue.IsSpriteLoaded(reference);
    }
    [[nodiscard]] int SpriteReferenceCount(const std::string& reference) const override {
        return _catalogue.SpriteReferenceCount(reference);
    }
    void LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) override {
        ++_onTheirWay;
        _catalogue.LoadAllSpritesAsync(folder, [this, completion = std::move(completion)](const auto& result) {
            --_onTheirWay;
            completion(result);
        });
    }

    // Loads started whose completion has not run yet. Main thread only, as every call above.
    [[nodiscard]] int OnTheirWay() const { return _onTheirWay; }

private:
    platform::IAssetCatalogue& _catalogue;
    int _onTheirWay = 0;
};

} // namespace zelvoria::testing
