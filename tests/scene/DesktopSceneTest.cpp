// The real scene on the SDL backend, driven by SDL events as a window would deliver them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "platform/assets/ScriptedAssetCatalogue.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/browser/RecordingSystemBrowser.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/GameScene.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace {

using zelvoria::GameCanvasType;
using zelvoria::GameManager;

class DesktopScene : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this comes before the window is made;
        // the 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        zelvoria::GameDataManager::ResetInMemoryState();
        zelvoria::GameDataManager::Configure(store, clock);
        window = std::make_unique<platform::SdlWindow>(platform::SdlWindowOptions{});
        renderer = std::make_unique<platform::SdlRenderer>(*window);
        input = std::make_unique<platform::SdlInput>(*window);
        runtime = std::make_unique<engine::Runtime>(*renderer, *input, frameClock);
        // The catalogue hands its work to the engine's main-thread queue instead of running it on
        // the spot.
        assets = std::make_unique<platform::ScriptedAssetCatalogue>(
            [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); });
        zelvoria::SceneServices services;
        services.clock = &clock;
        services.audio = &audio;
        services.assets = assets.get();
        services.browser = &browser;
        services.contentFolder = std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content";
        services.resourcesFolder = ZELVORIA_RESOURCES_DIR;
        // The lambda holds its own copy of services, so it does not depend on this local variable.
        // The pointers inside the copy lead to fixture members, which last until TearDown.
        runtime->LoadScene([services] { zelvoria::BuildGameScene(services); });
        Frames(3);
    }
    // Users are released before what they were built on: the runtime before the input and
    // renderer, and those before the window.
    void TearDown() override {
        runtime.reset();
        // The catalogue is set through a static call and would outlast this fixture, so it is
        // cleared before the object it points to is destroyed.
        zelvoria::ImageAnimatedGif::SetAssetCatalogue(nullptr);
        assets.reset();
        input.reset();
        renderer.reset();
        window.reset();
        // Work still queued belongs to objects that are now gone; dropping it keeps it out of the
        // next test.
        engine::MainThread::Clear();
        zelvoria::GameDataManager::Detach();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Tick();
        }
    }

    // A left click at the centre of the object, as SDL reports it for the window.
    void Click(const engine::GameObject* object) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a click still run. It also catches the null that Find returns for an unknown
        // screen.
        ASSERT_NE(object, nullptr);
        // Brings positions up to date before the centre is read; a screen that has just been
        // switched to may not have been laid out yet.
        runtime->UpdateLayout();
        const engine::Vector2 point =
            engine::Canvas::WorldToScreenPoint(*object->transform(), object->transform()->WorldCenter());
        // Press and release are pushed one at a time with a frame after each, so the scene sees
        // the button held before it is let go.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(window->Handle());
            event.button.which = 0;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<int>(point.x);
            event.button.y = static_cast<int>(point.y);
            // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
            // negative number on error.
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            Frames(1);
        }
    }

    void PressEscape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window->Handle());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            // SDL describes a key both by symbol and by scancode; both are filled in, as for a
            // real key press.
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            Frames(1);
        }
    }

    // Looks through the listed screens by object name, then follows path below the match. The wide
    // twins hang off canvas4LowAspectRatio and are not searched by name.
    [[nodiscard]] static engine::GameObject* Find(const char* screen, const char* path) {
        for (const auto& canvas : GameManager::instance->canvasControllerList) {
            if (canvas->gameObject()->name() == screen) {
                return canvas->gameObject()->Find(path);
            }
        }
        return nullptr;
    }

    [[nodiscard]] static GameCanvasType Active() { return GameManager::instance->GetLastActiveCanvas()->canvasType; }

    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    platform::NullAudioDevice audio;
    platform::RecordingSystemBrowser browser;
    platform::FixedFrameClock frameClock;
    // Left to the destructor, these would go in reverse order, the catalogue before the runtime;
    // TearDown resets them by hand to release the runtime first.
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<platform::SdlInput> input;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<platform::ScriptedAssetCatalogue> assets;
};

// The steps build on each other: Escape opens the exit question from the main menu, Cancel returns
// there, and only then is the Play button on the screen shown. The 3 lives confirm that a game was
// set up, not just its screen switched to.
TEST_F(DesktopScene, EscapeReachesTheActiveScreenAndAClickCallsTheButtonsOperation) {
    ASSERT_EQ(Active(), GameCanvasType::MainMenu);
    PressEscape();
    EXPECT_EQ(Active(), GameCanvasType::ExitGameMenu);

    Click(Find("ExitGameMenu", "Card/ButtonCancel"));
    EXPECT_EQ(Active(), GameCanvasType::MainMenu);

    Click(Find("MainMenu", "ButtonIconGroup/ButtonPlay"));
    EXPECT_EQ(Active(), GameCanvasType::GameUI);
    EXPECT_EQ(zelvoria::GameDataManager::GetLife(), 3);
}

} // namespace
