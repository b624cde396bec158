/*
 * Puts the game scene together from headless doubles and real parts and plays it frame by frame.
 * The constructor sets up GameDataManager, the runtime, the picture catalogue and the ads, and
 * hands them to BuildGameScene through SceneServices. Tap, Back, Key and the focus methods queue
 * scripted input and then call Frames, which waits for picture loads, ticks the runtime and moves
 * the manual clock by the same step. GameDataManager, the main-thread queue and
 * GameManager::instance are shared by the process, so harnesses must live one after another, and
 * the destructor takes things down in a set order.
 */
#include "support/GameHarness.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "platform/ads/NoAdsClient.h"
#include "platform/assets/FileAssetCatalogue.h"
#include "platform/image/Png.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/share/DesktopShareSheet.h"
#include "scene/GameScene.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "support/LoadWatchingCatalogue.h"

namespace zelvoria::testing {

GameHarness::GameHarness(HarnessOptions options)
    : _store(options.store ? options.store : std::make_shared<platform::MemoryPreferencesStore>()),
      _renderer(options.width, options.height) {
    // With a store kept from an earlier harness, this makes the game read its values from that
    // store again instead of from memory.
    GameDataManager::ResetInMemoryState();
    GameDataManager::Configure(*_store, _clock);
    engine::MainThread::Clear();
    // The random part keeps test processes that run side by side out of each other's folders. The
    // cache folder is only named here, while the data folder is created.
    _scratchFolder = std::filesystem::temp_directory_path() /
                     ("zelvoria-harness-" + std::to_string(std::random_device{}()) + std::to_string(std::rand()));
    _cacheFolder = _scratchFolder / "cache";
    std::filesystem::create_directories(_scratchFolder / "data");
    _frameRenderer = &_renderer;
    if (options.drawPixels) {
        // SDL picks its video driver when video starts, so this must come before the window is
        // made. It stays set for the rest of the process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::SdlWindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.offscreen = true;
        _window = std::make_unique<platform::SdlWindow>(windowOptions);
        _pixelRenderer = std::make_unique<platform::SdlRenderer>(*_window);
        _frameRenderer = _pixelRenderer.get();
    }
    // When the options bring their own input, the runtime does not read `_input`, and Tap, Key,
    // Back and the focus methods only run frames.
    _engine = std::make_unique<engine::Runtime>(*_frameRenderer, options.input != nullptr ? *options.input : _input,
                                                _frameClock);

    platform::FileAssetCatalogueOptions assetOptions;
    assetOptions.resourcesRoot = ZELVORIA_RESOURCES_DIR;
    _assets = std::make_unique<platform::FileAssetCatalogue>(
        [waiting = _answersWaiting](std::function<void()> work) {
            // Counted before posting, so the main thread cannot lower the count first. The lambdas
            // share ownership of the counter, which keeps it alive for work that outlasts the
            // harness member.
            ++*waiting;
            engine::MainThread::Post([waiting, work = std::move(work)] {
                --*waiting;
                work();
            });
        },
        assetOptions);
    // The scene gets this wrapper so that its loads are counted; Assets() returns the inner
    // catalogue.
    _watchedAssets = std::make_unique<LoadWatchingCatalogue>(*_assets);

    if (options.simulatedAds) {
        platform::SimulatedAdsClient::Options adsOptions;
        adsOptions.fillRate = options.adsFillRate;
        auto simulated = std::make_unique<platform::SimulatedAdsClient>(adsOptions);
        // Keeps the concrete type within reach, since `_ads` knows only the interface.
        _simulatedAds = simulated.get();
        _ads = std::move(simulated);
    } else {
        _ads = std::make_unique<platform::NoAdsClient>();
    }

    SceneServices services;
    services.ads = _ads.get();
    services.simulatedAds = _simulatedAds;
    services.platform = options.platform;
    services.clock = &_clock;
    services.assets = _watchedAssets.get();
    services.audio = &_audio;
    services.browser = &_browser;
    services.clipboard = &_clipboard;
    // The two share sheets are unrelated types, so the conditional needs both cast to their
    // interface.
    services.shareSheet = options.desktopShareSheet != nullptr
                              ? static_cast<platform::IShareSheet*>(options.desktopShareSheet)
                              : static_cast<platform::IShareSheet*>(&_shareSheet);
    services.desktopShareSheet = options.desktopShareSheet;
    services.desktopAppearance = options.desktopAppearance;
    services.languageSetting = options.languageSetting;
    services.prodRelease = options.prodRelease;
    services.firstStart = options.firstStart;
    services.contentFolder = std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content";
    services.resourcesFolder = ZELVORIA_RESOURCES_DIR;
    services.dataFolder = _scratchFolder / "data";
    services.cacheFolder = _cacheFolder;
    // Only notes the request; the test process keeps running.
    services.quitApplication = [this] { _quitRequested = true; };
    // Writes a real file, and turns a failure to save into false instead of letting the exception
    // out.
    services.writePng = [](const engine::CapturedImage& image, const std::filesystem::path& path) {
        try {
            platform::SavePng(image, path);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    _engine->LoadScene([services] { BuildGameScene(services); });
    if (options.startFrames) {
        Frames(2);
    }
}

GameHarness::~GameHarness() {
    // Goes first because the scene holds plain pointers to the services released below.
    _engine.reset();
    _ads.reset();
    // The players' catalogue goes with this harness.
    ImageAnimatedGif::SetAssetCatalogue(nullptr);
    _assets.reset();
    _watchedAssets.reset();
    // Drops picture answers that were posted but never run, so they cannot run in the next test's
    // frames.
    engine::MainThread::Clear();
    // The store and clock go with this harness.
    GameDataManager::Detach();
    // The renderer was built on the window, so it has to go before it.
    _pixelRenderer.reset();
    _window.reset();
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_scratchFolder, ignored);
}

// Returns at once when no load is open or an answer is already queued. With three loads open and
// none answered, it waits for the first answer only; the tick can then run it, and the next frame
// waits again if need be.
void GameHarness::WaitForAnAnswerOnItsWay() {
    if (_watchedAssets->OnTheirWay() == 0 || *_answersWaiting > 0) {
        return;
    }
    // Only a broken catalogue keeps a test here this long; the test then fails on what it expected.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (*_answersWaiting == 0) {
        if (std::chrono::steady_clock::now() > giveUpAt) {
            std::cerr << "GameHarness: " << _watchedAssets->OnTheirWay()
                      << " picture loads have had no answer from the catalogue's workers in two minutes\n";
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        WaitForAnAnswerOnItsWay();
        _engine->Tick();
        // Moves after the tick, so code running in a frame reads the time at which that frame
        // began.
        _clock.Advance(std::chrono::duration<double>(_frameClock.FrameDuration()));
    }
}

void GameHarness::Seconds(float seconds) {
    // Adding a half rounds to the nearest frame: at 1/60 s, half a second that divides to 29.99
    // still gives 30 frames, while 0.005 s gives none.
    Frames(static_cast<int>(seconds / static_cast<float>(_frameClock.FrameDuration()) + 0.5f));
}

bool GameHarness::WaitUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The cast cuts off the fraction, and the loop below runs limit + 1 frames: a quotient just
    // under 60 becomes 59 and still plays 60 frames. The condition is tested before each frame, so
    // one that already holds costs no game time.
    const int limit = static_cast<int>(maxSeconds / static_cast<float>(_frameClock.FrameDuration()));
    for (int i = 0; i <= limit; ++i) {
        if (condition()) {
            return true;
        }
        Frames(1);
    }
    // Lets the outcome of the last frame count.
    return condition();
}

bool GameHarness::Tap(const engine::GameObject* object) {
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return false;
    }
    // Brings positions up to date with changes made since the last frame, or the tap could land
    // where the object used to be.
    _engine->UpdateLayout();
    const engine::RectTransform& rect = *object->transform();
    const engine::Vector2 point = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
    _input.PointerDown(point.x, point.y);
    Frames(1);
    _input.PointerUp(point.x, point.y);
    Frames(1);
    // Says that the press and release were sent, not that this object received them; another one
    // lying over it may have taken the tap.
    return true;
}

bool GameHarness::Tap(std::string_view path) { return Tap(Find(path)); }

void GameHarness::Back() {
    _input.Back();
    Frames(1);
}

void GameHarness::Key(engine::KeyCode key) {
    _input.KeyDown(key);
    _input.KeyUp(key);
    Frames(1);
}

// Touches the null renderer only and runs no frame itself.
void GameHarness::Resize(int width, int height) { _renderer.SetScreenSize(width, height); }

void GameHarness::LoseFocus() {
    _input.FocusLost();
    Frames(1);
}

void GameHarness::GainFocus() {
    _input.FocusGained();
    Frames(1);
}

// Splits at the first slash: "Canvas/MainMenu" looks for a root named "Canvas" and then for
// "MainMenu" below it. The first root with the name decides, even if the rest is not found under
// it.
engine::GameObject* GameHarness::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _engine->scene().roots()) {
        if (root->name() == rootName) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool GameHarness::IsShown(std::string_view path) const {
    const engine::GameObject* object = Find(path);
    return object != nullptr && object->IsActiveInHierarchy();
}

int GameHarness::PicturesOnTheirWay() const { return _watchedAssets->OnTheirWay(); }

// Needs a loaded scene, as the instance is dereferenced unchecked.
GameManager& GameHarness::Manager() const { return *GameManager::instance; }

GameCanvasController* GameHarness::ActiveScreen() const { return Manager().GetLastActiveCanvas(); }

GameCanvasType GameHarness::ActiveType() const {
    const GameCanvasController* screen = ActiveScreen();
    // Gives MainMenu when no screen is active too; use ActiveScreen to tell the two apart.
    return screen != nullptr ? screen->canvasType : GameCanvasType::MainMenu;
}

} // namespace zelvoria::testing
