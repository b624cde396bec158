// How long the game says it has nothing to do on each kind of screen, the figure its window sleeps on
// between frames: a screen where nothing moves waits for its next delayed call or its own countdown,
// an animated one or a board in play wants every frame, and a tap wakes any of them at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/share/DesktopShareSheet.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// The game as a window on the desktop plays it: no ads network, the desktop's share panel.
class StillScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.platform = platform::PlatformKind::Other;
        options.simulatedAds = false;
        options.desktopShareSheet = &_sheet;
        _game = std::make_unique<GameHarness>(options);
    }
    void TearDown() override { _game.reset(); }
    [[nodiscard]] GameHarness& Game() { return *_game; }
    [[nodiscard]] double Idle() { return Game().Engine().SecondsUntilNextWork(); }
    // The engine's next delayed call, in seconds from now.
    [[nodiscard]] double NextDelayedCall() { return Game().Engine().invokes().NextDue() - Game().Engine().time(); }
    [[nodiscard]] std::string TextOf(std::string_view path) {
        engine::GameObject* object = Game().Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + std::string(path) + ">";
    }
    void Open(const char* button, GameCanvasType screen) {
        ASSERT_TRUE(Game().Tap(std::string("Canvas/MainMenu/ButtonIconGroup/") + button));
        ASSERT_EQ(Game().ActiveType(), screen);
        Game().Seconds(1.25f); // its fades and first frames are over, its period item refreshed once
    }

private:
    platform::DesktopShareSheet _sheet{platform::DesktopShareSheet::Routes{}};
    std::unique_ptr<GameHarness> _game;
};

TEST_F(StillScreenTest, TheSettingsScreenWaitsUntilItsNextDelayedCall) {
    Open("ButtonSettings", GameCanvasType::GameSettingsMenu);
    ASSERT_TRUE(std::isfinite(NextDelayedCall())) << "the music's playlist moves on by a delayed call";
    EXPECT_GT(Idle(), 2 * kFrame);
    EXPECT_NEAR(Idle(), NextDelayedCall(), 1e-9);

    // The frame the call comes due in, and the one after it, run; then the screen is still again.
    const double due = NextDelayedCall();
    Game().Seconds(static_cast<float>(due));
    EXPECT_EQ(Idle(), 0);
    Game().Frames(2);
    EXPECT_GT(Idle(), 2 * kFrame);
}

TEST_F(StillScreenTest, TheStoreWaitsForTheNextRefreshOfItsPeriodItem) {
    Open("ButtonStore", GameCanvasType::StoreMenu);
    EXPECT_GT(Idle(), 2 * kFrame);
    EXPECT_LE(Idle(), 1.0) << "the period item is brought up to date once a second";
    EXPECT_LE(Idle(), NextDelayedCall());
}

TEST_F(StillScreenTest, ATapOnAStillScreenIsAnsweredInTheFrameItComesIn) {
    Open("ButtonSettings", GameCanvasType::GameSettingsMenu);
    ASSERT_GT(Idle(), 2 * kFrame);
    const std::string dark = "Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode/TextBottom";
    ASSERT_EQ(TextOf(dark), "Dark Mode Off");
    ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode"));
    EXPECT_EQ(TextOf(dark), "Dark Mode On");
    EXPECT_EQ(Idle(), 0) << "the frames after the tap run: the new colours follow";
}

TEST_F(StillScreenTest, TheMainMenusAnimatedPicturesWantEveryFrame) {
    // Its emoji change their pictures many times a second.
    Game().Seconds(1);
    for (int frame = 0; frame < 30; ++frame) {
        Game().Frames(1);
        EXPECT_LT(Idle(), 2 * kFrame) << "frame " << frame;
    }
}

// A board on the desktop, without an ads network, as a windowed game plays it.
class StillBoardTest : public LevelScreenTest {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.platform = platform::PlatformKind::Other;
        options.simulatedAds = false;
        Start(options);
    }
    [[nodiscard]] double Idle() { return Harness().Engine().SecondsUntilNextWork(); }
};

TEST_F(StillBoardTest, ABoardInPlayWantsEveryFrame) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        Harness().Frames(1);
        EXPECT_EQ(Idle(), 0) << "the time bar runs down every frame: frame " << frame;
    }
}

TEST_F(StillBoardTest, ThePausedScreenWaitsOnlyForItsSleepyPicturesNextFrame) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    Harness().Back();
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    const std::vector<ImageAnimatedGif*> pictures =
        Harness().Find("Canvas/GamePausedMenu")->GetComponentsInChildren<ImageAnimatedGif>();
    ASSERT_EQ(pictures.size(), 1u);
    ImageAnimatedGif& sleepy = *pictures.front();
    // Its frames are read on the catalogue's worker and come as posted work; it starts after them.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(sleepy.AreFramesLoaded() && sleepy.IsAnimationStarted()) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Harness().Frames(1);
    }
    ASSERT_TRUE(sleepy.AreFramesLoaded() && sleepy.IsAnimationStarted());
    Harness().Frames(3);
    double longest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Harness().Frames(1);
        EXPECT_LE(Idle(), 6 * kFrame + 1e-6) << "its z's float up ten times a second: frame " << frame;
        longest = std::max(longest, Idle());
    }
    EXPECT_GE(longest, 5 * kFrame - 1e-6) << "between two pictures of its z's the screen sleeps";
}

} // namespace
} // namespace zelvoria::testing
