/*
 * Records which callbacks the game manager makes on its screens and in what order, so that tests
 * can compare them with a list of strings. The toy screens append to one process-wide log;
 * ShellFixture empties it, points GameDataManager at its own store and clock, and builds the
 * manager and screens in the callback it gives to LoadScene. Tests then run frames and read the
 * log or the public pointers that Build fills. As the log and GameDataManager are shared by the
 * process, fixtures must live one at a time.
 */
#pragma once
// A small scene of the game manager with toy screens that write down every call they get, on the
// headless backend with an in-memory store and a manual clock.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/GameManager.h"
#include "shell/RewardReceivers.h"

namespace zelvoria::testing {

// A static inside an inline function is one object for the whole program, so screens and tests in
// different source files see the same list. It keeps its entries until a new ShellFixture clears
// them.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

class RecordingScreen : public GameCanvasController {
public:
    void OnBeforeActivateCanvas() override { Note("activate"); }
    void OnBeforeDeactivateCanvas() override { Note("deactivate"); }
    void OnBackButtonPressed() override { Note("back"); }
    void OnTakeOverFromTwin(GameCanvasController& twin) override { Note("takeover from " + twin.gameObject()->name()); }

protected:
    // Visibility is read at the moment of the call, which lets a test tell whether a callback came
    // before or after the object was switched: "MainMenu:activate:hidden" means the object was
    // still inactive when it was told.
    void Note(const std::string& what) const {
        CallLog().push_back(gameObject()->name() + ":" + what + (gameObject()->activeSelf() ? ":shown" : ":hidden"));
    }
};

// Stands in for the store: the one screen the remove-ads reports are for.
class RecordingStoreScreen : public RecordingScreen, public IRemoveAdsFor24HoursRewardReceiver {
public:
    void OnRemoveAdsFor24HoursRewardEarned() override { Note("earned"); }
    void OnRemoveAdsFor24HoursRewardAdClosed() override { Note("closed"); }
    void OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message) override { Note("failed " + message); }
};

class RecordingLevelScreen : public GameLevelCanvasController {
public:
    void OnBeforeActivateCanvas() override { Note("activate"); }
    void OnBeforeDeactivateCanvas() override { Note("deactivate"); }
    void OnBackButtonPressed() override { Note("back"); }
    void OnCorrectAnswerPressed() override { Note("correct"); }
    void OnWrongAnswerPressed() override { Note("wrong"); }
    void OnIncrementScoreAnimationEnds() override { Note("scoreEnds"); }
    void OnPauseGame() override { Note("pause"); }
    void OnResumeGame() override { Note("resume"); }
    void OnResumeGameAfterInterstitialAd() override { Note("afterInterstitial"); }

private:
    // Entries carry no ":shown" or ":hidden" ending here, so a pause reads "GameUI:pause".
    void Note(const std::string& what) const { CallLog().push_back(gameObject()->name() + ":" + what); }
};

struct ShellSceneOptions {
    bool prodRelease = true;
    bool withTwin = false; // the main menu gets a low-aspect-ratio twin
    int width = 540;
    int height = 960;
    // Writes a record of an earlier run into the store before the scene loads.
    std::function<void()> seedRecord;
};

class ShellFixture {
public:
    explicit ShellFixture(ShellSceneOptions options = {}) : renderer(options.width, options.height) {
        CallLog().clear();
        // Forgets values held in memory from an earlier test before the new store is put in place.
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(store, clock);
        if (options.seedRecord) {
            // Runs after Configure so that its writes reach this store; the second reset drops
            // them from memory, and the scene has to read them back as after a restart.
            options.seedRecord();
            GameDataManager::ResetInMemoryState();
        }
        runtime = std::make_unique<engine::Runtime>(renderer, input, frameClock);
        runtime->LoadScene([this, options] { Build(options); });
    }
    ~ShellFixture() {
        // The scene goes first, while GameDataManager still has its store. Detach then lets go of
        // the store and clock before they are destroyed as members, after this body.
        runtime.reset();
        GameDataManager::Detach();
    }

    // Ticks the runtime only; the manual clock stays where it is until a test advances it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Tick();
        }
    }

    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::ScriptedInput input;
    platform::FixedFrameClock frameClock;
    std::unique_ptr<engine::Runtime> runtime;
    GameManager* manager = nullptr;
    GameConfiguration* configuration = nullptr;
    RecordingScreen* mainMenu = nullptr;
    // Stays null unless the options ask for a twin.
    RecordingScreen* mainMenuTwin = nullptr;
    // The StoreMenu screen, not to be confused with `store`, the preferences.
    RecordingStoreScreen* store9 = nullptr;
    RecordingLevelScreen* level = nullptr;
    // Paths the game asked to write a picture to, in order; no file is made.
    std::vector<std::filesystem::path> screenshots;

private:
    // Reads `canvas` and `configuration`, so Build must set both before the first call.
    template <class T>
    T* Screen(const std::string& name, GameCanvasType type) {
        auto* screen = engine::GameObject::Create(name, canvas)->AddComponent<T>();
        screen->canvasType = type;
        screen->gameConfiguration = configuration;
        return screen;
    }

    void Build(const ShellSceneOptions& options) {
        auto* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        configuration = managerObject->AddComponent<GameConfiguration>();
        manager->gameConfiguration = configuration;
        manager->_prodRelase = options.prodRelease;
        manager->services.clock = &clock;
        manager->services.dataFolder = "/data";
        manager->services.writePng = [this](const engine::CapturedImage&, const std::filesystem::path& path) {
            screenshots.push_back(path);
            return true;
        };
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        mainMenu = Screen<RecordingScreen>("MainMenu", GameCanvasType::MainMenu);
        if (options.withTwin) {
            mainMenuTwin = Screen<RecordingScreen>("MainMenu4LowAspectRatio", GameCanvasType::MainMenu);
            mainMenuTwin->isCanvas4LowAspectRatio = true;
            mainMenu->canvas4LowAspectRatio = mainMenuTwin;
        }
        store9 = Screen<RecordingStoreScreen>("StoreMenu", GameCanvasType::StoreMenu);
        level = Screen<RecordingLevelScreen>("GameUI", GameCanvasType::GameUI);
        // The twin is left out of this list and is linked only through the main menu's
        // canvas4LowAspectRatio.
        manager->canvasControllerList = {mainMenu, store9, level};
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace zelvoria::testing
