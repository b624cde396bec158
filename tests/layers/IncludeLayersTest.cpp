// Every include of src/ points down the layers, and the outside C libraries' headers stay in the
// platform layer (FFmpeg's in src/platform/video/ffmpeg, which the game executable does not link; SDL's in
// src/platform/sdl, the one backend that drives SDL, which the browser's backend reaches through it). The build's
// targets stop most wrong includes from compiling; this names the rule for the rest (an include between two folders of
// the game layer, a backend reached from the game).
//
// The order, lowest first:
//   engine (src/engine) < platform services (every other src/platform/*) <
//   game: rules < data < audio < shell < ads, effects < gameplay < menus  <  scene  <  app
// A folder may include its own layer's lower folders and every lower layer; ads and effects stand
// side by side and include neither the other. A lower layer that needs a higher one declares a small
// interface and the higher one implements it. The rules stand lowest in the game: the player data
// applies some of them (unlocking, the ad-free period), and they need nothing of the game.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string name; // as the messages say it
    int rank = 0;     // lower includes nothing higher
    bool platform = false;
    bool backend = false; // the desktop, headless and browser backends: wired by the app only
};

// The layer of a path under src/ ("shell/GameManager.cpp"), or none for a folder in no layer.
std::optional<Layer> LayerOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    if (top == "engine") {
        return Layer{"engine", 0, false, false};
    }
    if (top == "platform") {
        const std::string rest = path.substr(top.size() + 1);
        const std::string service = rest.substr(0, rest.find('/'));
        const bool backend = service == "sdl" || service == "headless" || service == "web";
        return Layer{"platform/" + service + " (platform services)", 1, true, backend};
    }
    static const std::vector<std::pair<std::string, int>> kGame = {{"rules", 2},    {"data", 3}, {"audio", 4},
                                                                   {"shell", 5},    {"ads", 6},  {"effects", 6},
                                                                   {"gameplay", 7}, {"menus", 8}};
    for (const auto& [folder, rank] : kGame) {
        if (top == folder) {
            return Layer{folder + " (game)", rank, false, false};
        }
    }
    if (top == "scene") {
        return Layer{"scene", 9, false, false};
    }
    if (top == "app") {
        return Layer{"app", 10, false, false};
    }
    return std::nullopt;
}

const char* const kOrder =
    "engine < platform services < game (rules < data < audio < shell < ads, effects < gameplay < menus) "
    "< scene < app";

// Why `file` (a path under src/) may not include `include`, or nothing when it may. `angled` is an
// include in <>: only the outside C libraries' headers are judged there.
std::optional<std::string> Violation(const std::string& file, const std::string& include, bool angled) {
    const std::optional<Layer> from = LayerOf(file);
    if (!from) {
        return "src/" + file.substr(0, file.find('/')) +
               " is in no layer: put it in the order of tests/layers/IncludeLayersTest.cpp (" + kOrder + ")";
    }
    if (angled) {
        static const std::regex kFfmpeg(R"(^(libav(format|codec|util)/.*|libswscale/.*)$)");
        if (std::regex_match(include, kFfmpeg) && file.rfind("platform/video/ffmpeg/", 0) != 0) {
            return "FFmpeg headers belong to src/platform/video/ffmpeg, the only code that links FFmpeg (the video "
                   "decoder module and the clip writer); " +
                   from->name + " reaches clips through platform/video/VideoClip.h";
        }
        static const std::regex kSdl(R"(^(SDL[^/]*\.h|SDL2/.*)$)");
        if (std::regex_match(include, kSdl) && from->platform && file.rfind("platform/sdl/", 0) != 0) {
            return "SDL's headers belong to src/platform/sdl, the backend that drives SDL; " + from->name +
                   " reaches SDL through a function or class of platform/sdl";
        }
        static const std::regex kOutside(
            R"(^(SDL[^/]*\.h|SDL2/.*|AL/.*|sndfile\.h|sqlite3\.h|openssl/.*|dbus/.*|X11/.*|libav(format|codec|util)/.*|libswscale/.*)$)");
        if (std::regex_match(include, kOutside) && !from->platform) {
            return "SDL, OpenAL, libsndfile, SQLite, OpenSSL, D-Bus, Xlib and FFmpeg headers belong to the platform "
                   "services "
                   "(src/platform/<service>/); " +
                   from->name + " reaches them only through a platform interface";
        }
        return std::nullopt;
    }
    const std::optional<Layer> to = LayerOf(include);
    if (!to) {
        return std::nullopt; // not a file of src/
    }
    if (to->rank > from->rank) {
        return from->name + " may not include " + to->name + ", which stands above it (" + kOrder +
               "): declare a small interface in the lower folder and implement it above";
    }
    if (to->rank == from->rank && to->name != from->name && !from->platform) {
        return from->name + " and " + to->name + " stand side by side and include neither the other (" + kOrder + ")";
    }
    if (to->backend && !from->platform && from->name != "app") {
        return to->name + " is a backend: only src/app, which wires the backends, and the platform include it; " +
               from->name + " goes through the platform interface it implements";
    }
    return std::nullopt;
}

struct Finding {
    std::string where; // src/<file>:<line>
    std::string include;
    std::string rule;
};

std::vector<Finding> CheckTree(const fs::path& src) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Finding> findings;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string file = fs::relative(path, src).generic_string();
        std::ifstream in(path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) {
                continue;
            }
            const std::string include = match[2];
            if (std::optional<std::string> rule = Violation(file, include, match[1] == "<")) {
                findings.push_back({"src/" + file + ":" + std::to_string(number), include, *rule});
            }
        }
    }
    return findings;
}

TEST(IncludeLayers, NoIncludeOfSrcPointsUpAndNoOutsideHeaderLeavesThePlatform) {
    const std::vector<Finding> findings = CheckTree(fs::path(ZELVORIA_SOURCE_DIR) / "src");
    for (const Finding& finding : findings) {
        ADD_FAILURE() << finding.where << ": #include " << finding.include << "\n  rule: " << finding.rule;
    }
    EXPECT_TRUE(findings.empty());
}

// The rule itself, on includes that stand for each way to break it and each way to keep it.
struct Case {
    const char* file;
    const char* include;
    bool angled;
    bool allowed;
};

class IncludeRule : public testing::TestWithParam<Case> {};

TEST_P(IncludeRule, JudgesTheInclude) {
    const Case& c = GetParam();
    const std::optional<std::string> rule = Violation(c.file, c.include, c.angled);
    EXPECT_EQ(!rule.has_value(), c.allowed) << c.file << " -> " << c.include << ": " << rule.value_or("allowed");
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeRule,
    testing::Values(Case{"shell/GameManager.cpp", "menus/PanelConsentForOpenUrl.h", false, false},
                    Case{"shell/GameManager.cpp", "gameplay/level/PuzzleLevel.h", false, false},
                    Case{"shell/GameManager.cpp", "ads/GoogleAd.h", false, false},
                    Case{"shell/GameManager.cpp", "audio/AudioManager.h", false, true},
                    Case{"menus/StoreMenu.cpp", "shell/GameManager.h", false, true},
                    Case{"data/GameDataManager.cpp", "platform/prefs/IPreferencesStore.h", false, true},
                    Case{"ads/GoogleAd.h", "effects/ImageColorAnimation.h", false, false},
                    Case{"effects/ImageAnimatedGif.cpp", "shell/GameConfiguration.h", false, true},
                    Case{"engine/Object.h", "platform/assets/IAssetCatalogue.h", false, false},
                    Case{"platform/assets/FileAssetCatalogue.cpp", "platform/image/Png.h", false, true},
                    Case{"platform/prefs/SqlitePreferencesStore.cpp", "sqlite3.h", true, true},
                    Case{"engine/Render.h", "SDL.h", true, false},
                    Case{"scene/content/RgbaPicture.cpp", "SDL_image.h", true, false},
                    Case{"data/GameDataManagerEnvelope.cpp", "openssl/evp.h", true, false},
                    Case{"app/main.cpp", "SDL.h", true, false}, Case{"platform/web/WebPage.cpp", "SDL.h", true, false},
                    Case{"platform/audio/OpenAlAudioDevice.cpp", "SDL2/SDL_audio.h", true, false},
                    Case{"platform/sdl/SdlQueuedEvents.cpp", "SDL.h", true, true},
                    Case{"platform/web/WebPage.cpp", "platform/sdl/SdlQueuedEvents.h", false, true},
                    Case{"scene/GameScene.cpp", "platform/web/WebPage.h", false, false},
                    Case{"app/web/WebMain.cpp", "platform/web/WebPage.h", false, true},
                    Case{"platform/video/ffmpeg/FfmpegClipDecoder.cpp", "libavcodec/avcodec.h", true, true},
                    Case{"platform/video/ffmpeg/VideoClipWriter.cpp", "libswscale/swscale.h", true, true},
                    Case{"platform/video/VideoClip.cpp", "libavcodec/avcodec.h", true, false},
                    Case{"platform/sdl/SdlRenderer.cpp", "libavutil/frame.h", true, false},
                    Case{"effects/PanelSubscribeAnimation.cpp", "libavformat/avformat.h", true, false},
                    Case{"scene/GameScene.cpp", "platform/sdl/SdlRenderer.h", false, false},
                    Case{"app/GameRuntime.cpp", "platform/sdl/SdlRenderer.h", false, true},
                    Case{"scene/GameScene.cpp", "app/GameRuntime.h", false, false},
                    Case{"menus/MenuSounds.cpp", "scene/ui/Ui.h", false, false},
                    Case{"scene/GameScene.cpp", "menus/StoreMenu.h", false, true},
                    Case{"share/Sheet.cpp", "shell/GameManager.h", false, false},
                    Case{"audio/AudioManager.cpp", "vector", true, true},
                    Case{"data/GameDataManager.cpp", "rules/LevelProgress.h", false, true},
                    Case{"rules/RemoveAdsFor24Hours.h", "platform/clock/LocalDateTime.h", false, true},
                    Case{"rules/LevelProgress.h", "data/GameDataManager.h", false, false},
                    Case{"rules/StarRun.h", "shell/GameConfiguration.h", false, false}),
    [](const testing::TestParamInfo<Case>& param) {
        std::string name = std::string(param.param.file) + "_" + param.param.include;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
