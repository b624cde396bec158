// zelvoria in a browser page: the web backends wired under the same scene as the desktop's, and the
// frame loop handed to the browser (one frame per animation frame, never a loop of our own).

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/RealFrameClock.h"
#include "engine/Runtime.h"
#include "platform/ads/NoAdsClient.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/clock/SystemClock.h"
#include "platform/image/Png.h"
#include "platform/paths/DataPaths.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/BrowserCalls.h"
#include "platform/web/WebAssetCatalogue.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRecord.h"
#include "platform/web/WebServices.h"
#include "scene/GameScene.h"
#include "scene/content/GameContent.h"

namespace zelvoria {
namespace {

// Where the page's file package puts the game's files (see tools/web/package.sh).
constexpr const char* kContentFolder = "/zelvoria/content";
constexpr const char* kResourcesFolder = "/zelvoria/resources";
// A page has no folders of its own: the record is in IndexedDB, and the few files the game writes (the
// picture a share hands on) live in the page's memory.
constexpr const char* kDataFolder = "/zelvoria/data";
constexpr const char* kCacheFolder = "/zelvoria/cache";

// Everything one page plays with; it lives as long as the page.
struct WebGame {
    platform::SystemClock clock;
    platform::web::WebPreferencesStore store;
    platform::web::WebSaveWriter writer;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<engine::IRenderer> renderer;
    std::unique_ptr<engine::IInputSource> input;
    std::unique_ptr<engine::IFrameClock> frameClock;
    std::unique_ptr<platform::web::WebAssetCatalogue> assets;
    std::unique_ptr<platform::IAudioDevice> audio;
    platform::NoAdsClient ads;
    platform::web::WebSystemBrowser browser;
    platform::web::WebClipboard clipboard;
    platform::web::WebShareSheet shareSheet;
    std::unique_ptr<engine::Runtime> engine;
};

WebGame* game = nullptr;

void Frame() {
    game->engine->Tick();
    // The changes of this frame become one write, handed to IndexedDB.
    GameDataManager::CommitPendingSave();
    if (game->engine->frameCount() == 1) {
        engine::Log::Info("Playing on the record in this browser's storage");
        zelvoria_web_first_frame();
    }
    // A page cannot be quit: leaving the game is closing the tab.
}

void Start() {
    auto built = std::make_unique<WebGame>();
    WebGame& g = *built;
    platform::DataPaths::CreatePrivateFolder(kDataFolder);
    platform::DataPaths::CreatePrivateFolder(kCacheFolder);

    g.audio = platform::IAudioDevice::OpenSystemDevice();
    engine::Log::Info("Sound: " + g.audio->Describe());
    GameDataManager::ResetInMemoryState();
    GameDataManager::Configure(g.store, g.writer, g.clock);

    // The window is the page's canvas: as large as the viewport (the page's style), drawn at the
    // device's pixel ratio; the browser's resizes and turns arrive as the window's.
    const platform::web::Viewport viewport = platform::web::CurrentViewport();
    platform::SdlWindowOptions windowOptions;
    windowOptions.width = viewport.width;
    windowOptions.height = viewport.height;
    g.window = std::make_unique<platform::SdlWindow>(windowOptions);
    platform::web::DrawWithWebGl();
    g.renderer = std::make_unique<platform::SdlRenderer>(*g.window);
    g.input = std::make_unique<platform::SdlInput>(*g.window);
    g.frameClock = std::make_unique<engine::RealFrameClock>();
    g.engine = std::make_unique<engine::Runtime>(*g.renderer, *g.input, *g.frameClock);

    platform::FileAssetCatalogueOptions assetOptions;
    assetOptions.resourcesRoot = kResourcesFolder;
    // The level pictures are fetched when a level is played, and looked at as start-up looks at them
    // on the desktop when they arrive.
    g.assets = std::make_unique<platform::web::WebAssetCatalogue>(
        [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); }, assetOptions,
        [](const std::filesystem::path& picture) { return LevelPictureProblem(picture); });

    SceneServices services;
    services.ads = &g.ads;
    services.audio = g.audio.get();
    services.clock = &g.clock;
    services.assets = g.assets.get();
    services.browser = &g.browser;
    services.clipboard = &g.clipboard;
    services.shareSheet = &g.shareSheet;
    services.platform = platform::PlatformKind::Other;
    services.prodRelease = true;
    services.firstStart = !g.store.HasKey(GameDataManager::kGameDataKey);
    services.levelPicturesArriveLater = true;
    services.contentFolder = kContentFolder;
    services.resourcesFolder = kResourcesFolder;
    services.dataFolder = kDataFolder;
    services.cacheFolder = kCacheFolder;
    services.quitApplication = [] {};
    services.writePng = [](const engine::CapturedImage& image, const std::filesystem::path& path) {
        try {
            platform::SavePng(image, path);
            return true;
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
            return false;
        }
    };
    g.engine->LoadScene([services] { BuildGameScene(services); });
    platform::web::ListenToPage();
    game = built.release();
}

} // namespace
} // namespace zelvoria

int main() {
    try {
        zelvoria::Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zelvoria: %s\n", error.what());
        zelvoria_web_failed(error.what());
        return 2;
    }
    // The browser calls a frame at each of its animation frames (the display's rate); main returns
    // and the page keeps the game.
    emscripten_set_main_loop(zelvoria::Frame, 0, 0);
    return 0;
}
