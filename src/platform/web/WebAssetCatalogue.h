#pragma once
// The game's pictures in a browser page. The level pictures are not in the page's package: a level's
// are fetched when the level is played, so the first menu frame waits for none of them. A load of a
// picture not fetched yet fetches it first (once, however many loads wait for it), has it looked at
// as start-up looks at pictures on the desktop, and then reads it as the desktop does; every other
// picture is in the package and read at once. Main thread only.

#include "platform/assets/FileAssetCatalogue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

// Under the resources folder, the pictures fetched as they are needed (tools/web/package.sh leaves
// them out of the package and serves them beside it, under resources/).
inline constexpr const char* kFetchedFolder = "levels/";

class WebAssetCatalogue final : public IAssetCatalogue {
public:
    // Why a picture that arrived cannot be used, in start-up's words, or none.
    using PictureCheck = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    // One catalogue a page: the page's answers to its fetches reach it.
    WebAssetCatalogue(const MainThreadPoster& postToMainThread, FileAssetCatalogueOptions options, PictureCheck check);
    ~WebAssetCatalogue() override;
    WebAssetCatalogue(const WebAssetCatalogue&) = delete;
    WebAssetCatalogue& operator=(const WebAssetCatalogue&) = delete;

    void LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) override;
    void ReleaseSprite(const std::string& reference) override { _files.ReleaseSprite(reference); }
    [[nodiscard]] bool IsSpriteLoaded(const std::string& reference) const override {
        return _files.IsSpriteLoaded(reference);
    }
    [[nodiscard]] int SpriteReferenceCount(const std::string& reference) const override {
        return _files.SpriteReferenceCount(reference);
    }
    void LoadAllSpritesAsync(const std::string& folder, FolderCompletion completion) override {
        _files.LoadAllSpritesAsync(folder, std::move(completion));
    }

    // The page's answer to fetch `token`: an empty `failure` when the file is in place. Runs the
    // waiting loads at the next main-thread turn.
    void Fetched(int token, const std::string& failure);

private:
    enum class Arrival { Fetching, Arrived, Refused };
    struct Picture {
        Arrival arrival = Arrival::Fetching;
        std::string problem; // why it was refused
        std::vector<SpriteCompletion> waiting;
    };
    struct State {
        std::map<std::string, Picture> pictures;
        std::map<int, std::string> fetches; // token → reference
        int nextToken = 1;
    };

    void Arrive(const std::string& reference, const std::string& failure);
    void Answer(const std::string& reference, SpriteCompletion completion) const;

    MainThreadPoster _post;
    PictureCheck _check;
    std::filesystem::path _root;
    std::shared_ptr<State> _state; // posted tasks hold it weakly
    FileAssetCatalogue _files;
};

} // namespace platform::web
