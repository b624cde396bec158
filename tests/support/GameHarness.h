#pragma once
// Builds the real scene of the game on the headless backend — null renderer, scripted input, fixed
// 1/60 s frames, an in-memory store, a manual clock in step with the game clock, the silent audio
// device, a recording browser — and lets a test play it: tap objects, press the back key, advance
// time.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "platform/ads/SimulatedAdsClient.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/browser/RecordingSystemBrowser.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/share/RecordingClipboard.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/system/PlatformKind.h"
#include "shell/GameCanvasType.h"

namespace platform {
class DesktopShareSheet;
class IAdsClient;
class IDesktopAppearance;
class ILanguageSetting;
class IAssetCatalogue;
class SdlWindow;
} // namespace platform

namespace zelvoria {
class GameCanvasController;
class GameManager;
} // namespace zelvoria

namespace zelvoria::testing {

class LoadWatchingCatalogue;

struct HarnessOptions {
    bool prodRelease = true;
    int width = 540;
    int height = 960;
    // A store kept from an earlier harness plays a restart of the game; none: a fresh install.
    std::shared_ptr<platform::MemoryPreferencesStore> store;
    // Runs a few frames after the load so the main menu is up (false: the test drives the first frame).
    bool startFrames = true;
    // The simulated ads network (time follows the game clock); false: no ads at all, as off phones.
    bool simulatedAds = true;
    // The share of the simulated network's loads that get an ad; 0 plays a network that is there
    // but never fills, so every video fails to load.
    double adsFillRate = 1.0;
    platform::PlatformKind platform = platform::PlatformKind::Android;
    // Draws real pixels (SDL's offscreen window) so captured frames can be looked at; the null
    // renderer's draw lists are then empty.
    bool drawPixels = false;
    // The desktop share sheet, whose panel the scene then draws; none: the recording double.
    platform::DesktopShareSheet* desktopShareSheet = nullptr;
    // The first start of a new install, which opens the how-to-play slideshow over the main menu.
    bool firstStart = false;
    // Where the game reads its input, outliving the harness; none: the scripted input (Key, Tap…).
    engine::IInputSource* input = nullptr;
    // The desktop's colour-scheme preference, outliving the harness; none: no desktop to follow.
    platform::IDesktopAppearance* desktopAppearance = nullptr;
    // Where the settings screen's choice of language goes, outliving the harness; none: only kept.
    platform::ILanguageSetting* languageSetting = nullptr;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Game time as the game lives it. Pictures decode on the catalogue's worker threads in real
    // time: while a load is on its way, a frame starts only once a worker has answered, so no
    // test's game time runs out before its pictures are in, however slow or busy the machine.
    void Frames(int count = 1);
    void Seconds(float seconds);
    // Runs frames until `condition` holds or `maxSeconds` of game time pass; whether it held.
    bool WaitUntil(const std::function<bool()>& condition, float maxSeconds = 10.0f);

    // A press and release at the centre of the object on screen, through the real pointer routing,
    // one frame each. False (nothing tapped) when the object is missing or not shown.
    bool Tap(const engine::GameObject* object);
    // `path` names objects from the root of the scene, e.g. "Canvas/MainMenu/ButtonIconGroup/ButtonPlay".
    bool Tap(std::string_view path);
    void Back();
    // A key pressed and let go within one frame, as a quick keystroke.
    void Key(engine::KeyCode key);
    // The window takes the new size at once; the game sees it from the next frame.
    void Resize(int width, int height);
    // The player switches to another window (or minimises this one), and comes back: one frame each.
    void LoseFocus();
    void GainFocus();

    [[nodiscard]] engine::GameObject* Find(std::string_view path) const;
    // Whether the object exists and is shown (active in the hierarchy).
    [[nodiscard]] bool IsShown(std::string_view path) const;

    [[nodiscard]] GameManager& Manager() const;
    [[nodiscard]] GameCanvasController* ActiveScreen() const;
    [[nodiscard]] GameCanvasType ActiveType() const;

    [[nodiscard]] engine::Runtime& Engine() { return *_engine; }
    [[nodiscard]] platform::MemoryPreferencesStore& Store() { return *_store; }
    [[nodiscard]] std::shared_ptr<platform::MemoryPreferencesStore> SharedStore() { return _store; }
    [[nodiscard]] platform::ManualClock& Clock() { return _clock; }
    [[nodiscard]] platform::NullRenderer& Renderer() { return _renderer; }
    [[nodiscard]] platform::ScriptedInput& Input() { return _input; }
    [[nodiscard]] platform::NullAudioDevice& Audio() { return _audio; }
    [[nodiscard]] platform::RecordingSystemBrowser& Browser() { return _browser; }
    [[nodiscard]] platform::RecordingClipboard& Clipboard() { return _clipboard; }
    [[nodiscard]] platform::RecordingShareSheet& ShareSheet() { return _shareSheet; }
    // A fresh folder of this harness, removed with it; the share picture is written there.
    [[nodiscard]] const std::filesystem::path& CacheFolder() const { return _cacheFolder; }
    // The renderer that draws the frames: the null one, or SDL's when drawing pixels.
    [[nodiscard]] engine::IRenderer& FrameRenderer() { return *_frameRenderer; }
    [[nodiscard]] platform::IAssetCatalogue& Assets() { return *_assets; }
    // Picture loads the game has started whose completion has not run yet.
    [[nodiscard]] int PicturesOnTheirWay() const;
    // None when the harness runs without ads.
    [[nodiscard]] platform::SimulatedAdsClient* SimulatedAds() { return _simulatedAds; }
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }

private:
    std::shared_ptr<platform::MemoryPreferencesStore> _store;
    platform::ManualClock _clock;
    platform::NullRenderer _renderer;
    platform::ScriptedInput _input;
    platform::FixedFrameClock _frameClock;
    platform::NullAudioDevice _audio;
    platform::RecordingSystemBrowser _browser;
    platform::RecordingClipboard _clipboard;
    platform::RecordingShareSheet _shareSheet;
    std::filesystem::path _scratchFolder;
    std::filesystem::path _cacheFolder;
    std::unique_ptr<platform::SdlWindow> _window;
    std::unique_ptr<engine::IRenderer> _pixelRenderer;
    engine::IRenderer* _frameRenderer = nullptr;
    std::unique_ptr<engine::Runtime> _engine;
    std::unique_ptr<platform::IAssetCatalogue> _assets;
    std::unique_ptr<LoadWatchingCatalogue> _watchedAssets;
    // The catalogue's answers handed to the main thread and not yet run there; its workers post them.
    std::shared_ptr<std::atomic<int>> _answersWaiting = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<platform::IAdsClient> _ads;
    platform::SimulatedAdsClient* _simulatedAds = nullptr;
    bool _quitRequested = false;

    void WaitForAnAnswerOnItsWay();
};

} // namespace zelvoria::testing
