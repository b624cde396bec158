/*
 * Plays the game's timed overlays and effects inside the whole game rather than alone: the
 * how-to-play slideshow, the celebration clip, a toast and the waving titles. A test brings a
 * screen up through the harness, finds the panel or component on it, then lets game time pass with
 * Frames or Seconds and looks at what is open, visible or moved. Clips need real time as well, so
 * the tests that watch one wait with FramesUntil. The slideshow tests go through the screen's
 * PanelLauncher, which tells whether a panel is open and hands it out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "audio/AudioManager.h"
#include "effects/PanelSubscribeAnimation.h"
#include "effects/TextAnimation.h"
#include "effects/TextSlideAnimatedPanel.h"
#include "engine/Engine.h"
#include "menus/HowToPlayPanel.h"
#include "menus/ToastPresenter.h"
#include "platform/audio/IAudioSource.h"
#include "platform/video/ClipVideoPlayer.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "shell/IToastPresenter.h"
#include "support/GameHarness.h"

using zelvoria::GameCanvasType;
using zelvoria::PanelLauncher;
using zelvoria::testing::GameHarness;
using zelvoria::testing::HarnessOptions;

namespace {

// Frames until `ready`, waiting on the wall clock as well: clips are opened off the main thread.
bool FramesUntil(GameHarness& game, const std::function<bool()>& ready) {
    // A failure limit on the steady clock, not an expected duration; a condition that already
    // holds returns without running a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game.Frames(1);
    }
    return true;
}

// Null stands for a missing screen as well as for a screen without a launcher, so the callers
// assert on the result.
PanelLauncher* LauncherOn(GameHarness& game, const char* screen) {
    engine::GameObject* object = game.Find(std::string("Canvas/") + screen);
    return object != nullptr ? object->GetComponent<PanelLauncher>() : nullptr;
}

HarnessOptions FirstStart(bool first) {
    HarnessOptions options;
    options.firstStart = first;
    return options;
}

TEST(HowToPlayInTheGame, TheFirstStartOpensTheSlideshowOverTheMainMenuAndATapClosesIt) {
    GameHarness game(FirstStart(true));
    PanelLauncher* launcher = LauncherOn(game, "MainMenu");
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->IsOpen());
    engine::GameObject* panel = launcher->GetOpenPanel();
    auto* clip = panel->GetComponentInChildren<platform::ClipVideoPlayer>();
    ASSERT_NE(clip, nullptr);
    // The frame number stays below 0 until the clip has shown a picture.
    ASSERT_TRUE(FramesUntil(game, [&] { return clip->GetShownFrame() >= 0; })) << "the demo clip plays";
    EXPECT_TRUE(clip->isLooping);
    // Aimed at the play button under the slideshow. Had the tap gone through, the main menu would
    // no longer be active two frames later.
    ASSERT_TRUE(game.Tap(game.Find("Canvas/MainMenu/ButtonIconGroup/ButtonPlay")));
    game.Frames(2);
    EXPECT_FALSE(launcher->IsOpen()) << "the tap closed the slideshow";
    EXPECT_EQ(game.ActiveType(), GameCanvasType::MainMenu) << "and did not reach the button under it";
}

// F11, Alt+Enter or a resize brings the main menu's twin: the first start's slideshow is not shown
// again there once the player has closed it, and moves over with the window while it is still up.
class FirstStartAcrossTwins : public ::testing::TestWithParam<bool> {
protected:
    // Resizes to 1280 by 720 or 540 by 960 and waits up to two seconds for the matching twin. The
    // further second gives a slideshow that opens late the time to appear before the caller checks
    // that none is open.
    static bool Switch(GameHarness& game, bool wide) {
        game.Resize(wide ? 1280 : 540, wide ? 720 : 960);
        const char* menu = wide ? "Canvas/MainMenu4LowAspectRatio" : "Canvas/MainMenu";
        const bool shown = game.WaitUntil([&] { return game.IsShown(menu); }, 2.0f);
        game.Seconds(1.0f);
        return shown;
    }
};

TEST_P(FirstStartAcrossTwins, TheSlideshowShowsOnceUntilThePlayerClosesIt) {
    const bool closedBeforeTheSwitch = GetParam();
    GameHarness game(FirstStart(true));
    // Both twins exist from the start, whichever is shown, so the two launchers can be fetched
    // before the first resize.
    PanelLauncher* narrow = LauncherOn(game, "MainMenu");
    PanelLauncher* wide = LauncherOn(game, "MainMenu4LowAspectRatio");
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_TRUE(narrow->IsOpen());
    if (closedBeforeTheSwitch) {
        ASSERT_TRUE(game.Tap(narrow->GetOpenPanel()));
        game.Frames(2);
        ASSERT_FALSE(narrow->IsOpen());
    }

    ASSERT_TRUE(Switch(game, true));
    EXPECT_FALSE(narrow->IsOpen());
    if (closedBeforeTheSwitch) {
        EXPECT_FALSE(wide->IsOpen()) << "shown again on the wide twin";
    } else {
        ASSERT_TRUE(wide->IsOpen()) << "the player had not closed it yet: it moves over with the window";
        ASSERT_TRUE(game.Tap(wide->GetOpenPanel()));
        game.Frames(2);
        ASSERT_FALSE(wide->IsOpen());
    }
    // The window is wide at this point, so tall, wide, tall makes three real switches, and neither
    // twin may open the slideshow again.
    for (const bool wideWindow : {false, true, false}) {
        SCOPED_TRACE(wideWindow ? "wide" : "tall");
        ASSERT_TRUE(Switch(game, wideWindow));
        EXPECT_FALSE(narrow->IsOpen());
        EXPECT_FALSE(wide->IsOpen());
    }
}

// Bool supplies false and true, so the test runs once with the slideshow still up at the switch
// and once with it closed before.
INSTANTIATE_TEST_SUITE_P(HowToPlayInTheGame, FirstStartAcrossTwins, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& tested) {
                             return std::string(tested.param ? "ClosedBeforeTheSwitch" : "StillUpAtTheSwitch");
                         });

TEST(HowToPlayInTheGame, ALaterStartKeepsTheMainMenuClear) {
    GameHarness game(FirstStart(false));
    PanelLauncher* launcher = LauncherOn(game, "MainMenu");
    ASSERT_NE(launcher, nullptr);
    game.Seconds(1);
    EXPECT_FALSE(launcher->IsOpen());
}

TEST(HowToPlayInTheGame, TheSettingsButtonOpensItTheBackKeyClosesItAndItStartsOverEachTime) {
    GameHarness game;
    game.Manager().SwitchCanvas(GameCanvasType::GameSettingsMenu, true);
    game.Frames(2);
    PanelLauncher* launcher = LauncherOn(game, "GameSettingsMenu");
    ASSERT_NE(launcher, nullptr);
    // The second round shows that the panel does not carry on where it was closed: one second in,
    // the slide index is 1 again.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "second opening");
        ASSERT_TRUE(game.Tap(game.Find("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonHowToPlay")));
        game.Frames(1);
        ASSERT_TRUE(launcher->IsOpen());
        auto* slides = launcher->GetOpenPanel()->GetComponentInChildren<zelvoria::TextSlideAnimatedPanel>();
        ASSERT_NE(slides, nullptr);
        game.Seconds(1.0f);
        EXPECT_EQ(slides->GetTextIndex(), 1) << "from the first slide";
        const engine::Text* text = launcher->GetOpenPanel()->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr);
        game.Back();
        game.Frames(1);
        EXPECT_FALSE(launcher->IsOpen());
        EXPECT_EQ(game.ActiveType(), GameCanvasType::GameSettingsMenu) << "the back key only closed the panel";
    }
    game.Back();
    game.Frames(1);
    EXPECT_NE(game.ActiveType(), GameCanvasType::GameSettingsMenu) << "with the panel closed it leaves the screen";
}

TEST(CelebrationInTheGame, TheLevelCompletedScreenPlaysTheClipWithTheVolumesHalvedWhileItIsUp) {
    GameHarness game;
    game.Manager().SwitchCanvas(GameCanvasType::LevelCompletedMenu, true);
    game.Frames(1);
    auto* popUp = game.ActiveScreen()->gameObject()->GetComponentInChildren<zelvoria::PanelSubscribeAnimation>(true);
    ASSERT_NE(popUp, nullptr);
    // One sound serves as the sample. Its volume field is the set level and its source's volume
    // the one in force, so a sound set to 0.8 is expected at 0.4 while the panel is up.
    const zelvoria::Sound& sound = zelvoria::AudioManager::instance->sounds.front();
    ASSERT_TRUE(FramesUntil(game, [&] { return popUp->transform()->localScale.x > 0; }));
    EXPECT_FLOAT_EQ(sound.source->Volume(), sound.volume * 0.5f);
    auto* clip = popUp->gameObject()->GetComponentInChildren<platform::ClipVideoPlayer>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsPlaying());
    // Back at exactly 0 the pop-up is gone, and by then the volume must be restored and the clip
    // switched off.
    ASSERT_TRUE(FramesUntil(game, [&] { return popUp->transform()->localScale.x == 0; }));
    EXPECT_FLOAT_EQ(sound.source->Volume(), sound.volume);
    EXPECT_FALSE(clip->gameObject()->activeSelf());
}

TEST(ToastsInTheGame, AToastFadesInOverTheScreenAndGoesByItself) {
    GameHarness game;
    game.Manager().ShowToast("Picture saved");
    // The manager holds the presenter by its interface; the cast reaches GetShownToast and gives
    // null for another kind of presenter.
    auto* presenter = dynamic_cast<zelvoria::ToastPresenter*>(game.Manager()._toastPresenter.get());
    ASSERT_NE(presenter, nullptr);
    engine::GameObject* toast = presenter->GetShownToast();
    ASSERT_NE(toast, nullptr);
    const engine::Text* text = toast->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(text->text, "Picture saved");
    game.Seconds(1.0f);
    EXPECT_TRUE(toast->IsActiveInHierarchy());
    EXPECT_GT(toast->GetComponent<engine::Image>()->color.a, 0.5f);
    game.Seconds(3.0f);
    // Four seconds have passed in all. The presenter is asked, as the toast pointer may no longer
    // point at a live object.
    EXPECT_EQ(presenter->GetShownToast(), nullptr) << "gone by itself";
}

TEST(TitlesInTheGame, TheMainMenuTitleAndTheLastScreensCongratulationsRideTheWave) {
    GameHarness game;
    struct Title {
        GameCanvasType screen;
        const char* path;
        const char* text;
    };
    for (const Title& title :
         {Title{GameCanvasType::MainMenu, "Canvas/MainMenu/Title", "Zelvoria"},
          Title{GameCanvasType::AllLevelsCompletedMenu, "Canvas/AllLevelsCompletedMenu/Title", "Congratulations!"}}) {
        SCOPED_TRACE(title.text);
        game.Manager().SwitchCanvas(title.screen, true);
        game.Frames(3);
        engine::GameObject* object = game.Find(title.path);
        ASSERT_NE(object, nullptr);
        auto* label = object->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, title.text);
        ASSERT_NE(object->GetComponent<zelvoria::TextAnimation>(), nullptr);
        // A copy, so the next frames cannot change it.
        const auto before = label->characterOffsets();
        game.Frames(10);
        ASSERT_EQ(before.size(), label->characterOffsets().size());
        // Calling front() needs at least one letter on both sides; the sizes were just found
        // equal.
        ASSERT_FALSE(before.empty());
        EXPECT_NE(before.front().y, label->characterOffsets().front().y) << "the letters move";
    }
}

} // namespace
