#include "app/GameRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/PlayerStore.h"
#include "data/GameDataManager.h"
#include "data/PlayerSettings.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/RealFrameClock.h"
#include "engine/Translation.h"
#include "platform/ads/NoAdsClient.h"
#include "platform/ads/SimulatedAdsClient.h"
#include "platform/appearance/PortalDesktopAppearance.h"
#include "platform/assets/FileAssetCatalogue.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/browser/XdgSystemBrowser.h"
#include "platform/clock/SystemClock.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/i18n/GettextCatalogue.h"
#include "platform/image/Png.h"
#include "platform/paths/DataFolderLock.h"
#include "platform/paths/DataPaths.h"
#include "platform/paths/InstalledFiles.h"
#include "platform/prefs/IPreferencesStore.h"
#include "platform/sdl/FrameLimiter.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlEventWait.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlVideoSubsystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/system/StopSignals.h"
#include "scene/GameScene.h"
#include "scene/content/ContentError.h"
#include "shell/DisplayUtil.h"

namespace zelvoria {

struct GameRuntime::Backends {
    // First in, last out: a signal during start-up or shutdown still ends the run cleanly.
    platform::StopSignals stopSignals;
    RunOptions options;
    Display display = Display::Window;
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    // Before the store: the record is opened only by the copy that holds the folder.
    std::optional<platform::DataFolderLock> folderLock;
    platform::SystemClock clock;
    std::unique_ptr<PlayerStore> store;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<engine::IRenderer> renderer;
    std::unique_ptr<engine::IInputSource> input;
    std::unique_ptr<engine::IFrameClock> frameClock;
    std::unique_ptr<platform::FrameLimiter> limiter;
    std::unique_ptr<platform::FileAssetCatalogue> assets;
    std::unique_ptr<platform::IAudioDevice> audio;
    // A window follows the desktop's colour scheme; a run without one has no desktop to follow.
    std::unique_ptr<platform::IDesktopAppearance> appearance;
    std::unique_ptr<platform::IAdsClient> ads;
    platform::SimulatedAdsClient* simulatedAds = nullptr;
    platform::XdgSystemBrowser browser;
    platform::SdlClipboard clipboard;
    std::unique_ptr<platform::DesktopShareSheet> shareSheet;
    // The translations; none when no catalogue was found, and the game speaks English.
    std::unique_ptr<platform::GettextCatalogue> catalogue;
    std::unique_ptr<engine::Runtime> engine;
    bool quit = false;
};

namespace {

// A run without a window has no listener: it plays on the silent device, unless the user chose an
// OpenAL Soft driver (the wave-file recorder, say), which is then used as chosen.
std::unique_ptr<platform::IAudioDevice> OpenAudio(GameRuntime::Display display) {
    if (display != GameRuntime::Display::Window && std::getenv("ALSOFT_DRIVERS") == nullptr) {
        return std::make_unique<platform::NullAudioDevice>();
    }
    return platform::IAudioDevice::OpenSystemDevice();
}

// The window as it was left at the end of the last run, if the settings hold a usable entry.
std::optional<platform::WindowPlacement> StoredWindowPlacement(const platform::IPreferencesStore& store,
                                                               const RunOptions& options) {
    std::optional<platform::WindowPlacement> placement;
    try {
        if (const std::optional<std::string> text = store.GetString(platform::kWindowPlacementKey)) {
            placement = platform::ParseWindowPlacement(*text);
            if (!placement) {
                engine::Log::Warning("The stored window placement \"" + *text +
                                     "\" is not usable: the window opens as new");
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The stored window placement cannot be read: ") + error.what());
    }
    if (placement && options.windowSizeGiven) {
        placement->width = options.windowWidth;
        placement->height = options.windowHeight;
    }
    return placement;
}
// The longest a still screen sleeps at once: a little under the frame clock's clamp, so the frame
// after it counts the whole sleep and game time keeps pace with the wall clock; and what the hooks
// read without being told (how the last save went) is looked at again a few times a second.
constexpr double kLongestStillSleep = engine::RealFrameClock::kMaxFrameSeconds * 0.9;

} // namespace

void PaceWindowFrames(const engine::Runtime& engine, platform::FrameLimiter& limiter) {
    const double period = std::chrono::duration<double>(limiter.Period()).count();
    // The work that comes due runs in the frame of the beat it falls in, as it would at every frame.
    const double idle = std::min(engine.SecondsUntilNextWork(), kLongestStillSleep);
    const auto periods = static_cast<int>(std::floor(idle / period + 1e-3));
    if (periods < 2 || !platform::CanWaitForEvents()) {
        (void)limiter.WaitForNextFrame();
        return;
    }
    (void)limiter.WaitForFrames(periods, [](platform::FrameLimiter::Clock::duration sleep) {
        platform::WaitForEvent(std::chrono::duration<double>(sleep).count());
    });
}

ContentFolders GameContentFolders() {
    try {
        const platform::InstalledFiles files = platform::InstalledFilesLocator::LocateForThisProcess();
        return {files.content, files.resources};
    } catch (const std::runtime_error& error) {
        // Reported like any other content the game cannot use: the message says where it looked.
        throw ContentError(error.what());
    }
}

GameRuntime::GameRuntime(const RunOptions& options, Display display) : _backends(std::make_unique<Backends>()) {
    Backends& b = *_backends;
    b.options = options;
    b.display = display;

    // The data folder's hold before anything else: a second copy leaves having touched nothing.
    const platform::DataPaths paths = platform::DataPaths::FromEnvironment(options.dataDir);
    b.dataFolder = paths.CreateDataFolder();
    b.folderLock.emplace(b.dataFolder);
    if (!b.folderLock->IsHeld()) {
        engine::Log::Warning("The data folder " + b.dataFolder.string() +
                             " cannot be written: other copies of the game are not kept off it");
    }

    // Then sound: OpenAL Soft reads the environment at its first call, and nothing may change or
    // read it under a running thread (the asset workers, the ads network and the store's writer
    // start below).
    b.audio = OpenAudio(display);
    engine::Log::Info("Sound: " + b.audio->Describe());

    b.cacheFolder = paths.GetCacheFolder();
    // The content is read and checked beside the window's opening; the scene's build waits for it
    // (and throws its refusal, as it would reading it there). Begun once the sound is open: nothing
    // may read the environment while OpenAL Soft is told what to use.
    std::optional<ContentFolders> foundFolders;
    try {
        foundFolders = GameContentFolders();
    } catch (const ContentError&) {
        // Thrown again below, where the content has always been looked for: after the window.
    }
    std::shared_ptr<std::future<GameContentUnderCheck>> contentReading;
    if (foundFolders) {
        contentReading = std::make_shared<std::future<GameContentUnderCheck>>(
            std::async(std::launch::async, [folders = *foundFolders, checked = CheckedPicturesFile(b.cacheFolder)] {
                return GameContentUnderCheck::Begin(folders, PictureCheck::Chunks, checked);
            }));
    }
    b.store = std::make_unique<PlayerStore>(paths.GetPreferencesFile(), b.clock);
    GameDataManager::ResetInMemoryState();
    GameDataManager::Configure(b.store->Reader(), b.store->Writer(), b.clock);

    if (display == Display::Null) {
        b.renderer = std::make_unique<platform::NullRenderer>(options.windowWidth, options.windowHeight);
    } else {
        platform::SdlWindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.offscreen = display == Display::Offscreen;
        if (display == Display::Window) {
            // Pictures of a given size are still drawn at that size; a player's window is kept
            // large enough to play.
            windowOptions.minimumWidth = DisplayUtil::kMinimumWindowWidth;
            windowOptions.minimumHeight = DisplayUtil::kMinimumWindowHeight;
            windowOptions.placement = StoredWindowPlacement(b.store->Reader(), options);
            // Only a window opened afresh at the default size is fitted to a small screen.
            windowOptions.fitToWorkArea = !windowOptions.placement && !options.windowSizeGiven;
            b.appearance = std::make_unique<platform::PortalDesktopAppearance>();
        }
        try {
            b.window = std::make_unique<platform::SdlWindow>(windowOptions);
        } catch (const std::runtime_error& error) {
            if (display == Display::Window) {
                throw NoDisplayError(error.what());
            }
            throw;
        }
        if (display == Display::Window && platform::SdlVideoSubsystem::IsOffscreenRunning()) {
            // SDL falls back to drawing in memory when it finds no display: nobody would see it.
            throw NoDisplayError("no display to open a window on");
        }
        b.renderer = std::make_unique<platform::SdlRenderer>(*b.window);
    }
    if (display == Display::Window) {
        b.input = std::make_unique<platform::SdlInput>(*b.window);
        b.frameClock = std::make_unique<engine::RealFrameClock>();
        b.limiter = std::make_unique<platform::FrameLimiter>();
        // Work the asset workers and the ads network hand over ends a sleep on a still screen.
        engine::MainThread::SetWakeUp(platform::WakeEventWait);
    } else {
        b.input = std::make_unique<platform::ScriptedInput>();
        b.frameClock = std::make_unique<platform::FixedFrameClock>();
    }
    b.engine = std::make_unique<engine::Runtime>(*b.renderer, *b.input, *b.frameClock);

    const ContentFolders folders = foundFolders ? *foundFolders : GameContentFolders();
    platform::FileAssetCatalogueOptions assetOptions;
    assetOptions.resourcesRoot = folders.resources;
    b.assets = std::make_unique<platform::FileAssetCatalogue>(
        [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); }, assetOptions);
    if (display == Display::Window) {
        // The menu's animations start moving once its first frame is up (their first pictures are
        // read at once): decoding every frame of them would otherwise race that frame for the
        // processor and hold all of them in memory before the player sees anything.
        b.assets->HoldFolderReads();
    }

    if (options.AdsNetwork() == "simulated") {
        platform::SimulatedAdsClient::Options adsOptions;
        adsOptions.seed = static_cast<std::uint32_t>(options.seed.value_or(0));
        // The simulated network's time follows the game clock (the overlay moves it every frame),
        // so headless runs and autoplay are repeatable.
        auto simulated = std::make_unique<platform::SimulatedAdsClient>(adsOptions);
        b.simulatedAds = simulated.get();
        b.ads = std::move(simulated);
    } else {
        b.ads = std::make_unique<platform::NoAdsClient>();
    }

    platform::DesktopShareSheet::Routes shareRoutes;
    shareRoutes.clipboard = &b.clipboard;
    shareRoutes.clock = &b.clock;
    shareRoutes.loadPreview = [](const std::filesystem::path& file) {
        return std::make_shared<const engine::Sprite>(platform::LoadPng(file));
    };
    b.shareSheet = std::make_unique<platform::DesktopShareSheet>(std::move(shareRoutes));

    if (const std::optional<std::filesystem::path> locale = platform::GettextCatalogue::LocateFolderForThisProcess()) {
        b.catalogue =
            std::make_unique<platform::GettextCatalogue>(*locale, platform::GettextCatalogue::ProcessEnvironment());
        b.catalogue->Choose(options.language.value_or(PlayerSettings::GetLanguage()));
        engine::SetTranslator(b.catalogue.get());
    } else {
        engine::Log::Warning("No catalogue of translations was found: the game speaks English");
    }

    SceneServices services;
    services.languageSetting = b.catalogue.get();
    services.ads = b.ads.get();
    services.simulatedAds = b.simulatedAds;
    services.audio = b.audio.get();
    services.clock = &b.clock;
    services.assets = b.assets.get();
    services.browser = &b.browser;
    services.clipboard = &b.clipboard;
    services.shareSheet = b.shareSheet.get();
    services.desktopShareSheet = b.shareSheet.get();
    services.desktopAppearance = b.appearance.get();
    services.platform = platform::PlatformKindFromOption(options.platform).value_or(platform::PlatformKind::Other);
    services.prodRelease = !options.dev;
    services.firstStart = options.howToPlayAtFirstStart && !b.store->Reader().HasKey(GameDataManager::kGameDataKey);
    services.contentFolder = folders.content;
    services.resourcesFolder = folders.resources;
    services.dataFolder = b.dataFolder;
    services.cacheFolder = b.cacheFolder;
    services.quitApplication = [&b] { b.quit = true; };
    services.writePng = [](const engine::CapturedImage& image, const std::filesystem::path& path) {
        try {
            platform::ReplacePng(image, path);
            return true;
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
            return false;
        }
    };
    services.contentUnderCheck = [contentReading, folders, checked = CheckedPicturesFile(b.cacheFolder)] {
        // A second build of the scene reads the content anew.
        return contentReading && contentReading->valid()
                   ? contentReading->get()
                   : GameContentUnderCheck::Begin(folders, PictureCheck::Chunks, checked);
    };
    b.engine->LoadScene([services] { BuildGameScene(services); });
    if (options.seed) {
        // The game manager seeds from the clock at creation; a given seed replaces that.
        engine::Random::InitState(*options.seed);
    }
}

GameRuntime::~GameRuntime() { static_cast<void>(Close()); }

std::optional<std::string> GameRuntime::Close() {
    std::optional<std::string> lastSaveFailure;
    if (_backends) {
        // A clip still being decoded now would never be heard, nor pictures still being read seen:
        // leaving neither finishes nor waits for them.
        _backends->audio->StopDecoding();
        _backends->assets->StopLoading();
        if (_backends->window && _backends->display == Display::Window) {
            // Kept beside the record, so the next start opens the window where the player left it.
            _backends->store->Writer().Write(platform::kWindowPlacementKey,
                                             platform::FormatWindowPlacement(_backends->window->Placement()));
        }
        // Quitting waits for the last changes to be on disk.
        GameDataManager::Flush();
        engine::MainThread::SetWakeUp(nullptr);
        _backends->engine.reset();
        engine::SetTranslator(nullptr);
        _backends->catalogue.reset();
        _backends->ads.reset();
        ImageAnimatedGif::SetAssetCatalogue(nullptr);
        _backends->assets.reset();
        _backends->audio.reset();
        GameDataManager::Detach();
        lastSaveFailure = _backends->store->Close();
        _backends.reset();
    }
    return lastSaveFailure;
}

bool GameRuntime::Tick() {
    Backends& b = *_backends;
    b.engine->Tick();
    // The changes of this frame become one write, made off the main thread.
    GameDataManager::CommitPendingSave();
    if (b.engine->frameCount() == 1) {
        // The game has started on its record: from here on a run ends only at a frame's end.
        engine::Log::Info("Playing on the record in " + b.dataFolder.string());
        b.assets->ResumeFolderReads();
    }
    if (b.limiter) {
        PaceWindowFrames(*b.engine, *b.limiter);
    }
    return !(b.quit || b.engine->IsQuitRequested() || b.stopSignals.IsStopRequested());
}

bool GameRuntime::IsInterrupted() const { return _backends->stopSignals.IsStopRequested(); }

void GameRuntime::Run(std::optional<std::int64_t> frames) {
    if (IsInterrupted()) {
        return; // asked to stop before the first frame
    }
    for (std::int64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (!Tick()) {
            break;
        }
    }
}

bool GameRuntime::WriteScreenshot(const std::filesystem::path& path) {
    if (_backends->display == Display::Null) {
        engine::Log::Error("Nothing is drawn in this run: no screenshot written");
        return false;
    }
    std::optional<engine::CapturedImage> image = _backends->renderer->CaptureFrame();
    if (!image) {
        engine::Log::Error("No frame has been drawn yet: no screenshot written");
        return false;
    }
    try {
        platform::SavePng(*image, path);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return false;
    }
    return true;
}

engine::Runtime& GameRuntime::Engine() { return *_backends->engine; }

const std::filesystem::path& GameRuntime::DataFolder() const { return _backends->dataFolder; }

} // namespace zelvoria
