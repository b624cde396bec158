/*
 * Drives a GameManager inside a ShellFixture through start-up, screen switches, resizes, answers,
 * overlays, the back key and screenshots. The recording screens and overlays append what they hear
 * to the shared CallLog, which is compared as a whole, so an extra, missing or reordered call
 * fails. Tests clear that log once their set-up is done, so only the step under test is in it.
 * Input and new screen sizes are followed by Frames before the result is read, while the build
 * kind and the stored record go in through ShellSceneOptions, ahead of the manager's start-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "shell/IModalOverlay.h"

namespace {

using zelvoria::GameCanvasType;
using zelvoria::GameDataManager;
using zelvoria::GameManager;
using zelvoria::testing::CallLog;
using zelvoria::testing::ShellFixture;
using zelvoria::testing::ShellSceneOptions;

// Returns a copy, so a test can compare it with an expected list, while CallLog() itself is what
// gets cleared.
std::vector<std::string> Log() { return CallLog(); }

TEST(GameManager, StartUpHidesEveryScreenThenShowsExactlyTheMainMenu) {
    ShellFixture f;
    // Creation hooks have run: every screen is hidden, none is shown yet.
    EXPECT_FALSE(f.mainMenu->gameObject()->activeSelf());
    EXPECT_FALSE(f.store9->gameObject()->activeSelf());
    EXPECT_FALSE(f.level->gameObject()->activeSelf());
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), nullptr);
    EXPECT_TRUE(f.manager->IsGameLocked());

    f.Frames(1);
    EXPECT_TRUE(f.mainMenu->gameObject()->activeSelf());
    EXPECT_FALSE(f.store9->gameObject()->activeSelf());
    EXPECT_FALSE(f.level->gameObject()->activeSelf());
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), f.mainMenu);
    // The last part of an entry is the state of the screen's object when the hook ran. Activation
    // comes while the object is still hidden, so a screen can prepare itself before it is seen.
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:activate:hidden"}));
    // Five boards remain before the first interstitial is due, and start-up uses up none of them.
    EXPECT_EQ(f.manager->GetRemainingGamePlayedCounterForInterstitialAdGamePlayedXTimes(), 5);
}

TEST(GameManager, LowAspectRatioDisplayShowsTheTwinAndTallOneForcesItHidden) {
    {
        ShellFixture wide(ShellSceneOptions{.withTwin = true, .width = 1024, .height = 768, .seedRecord = nullptr});
        wide.Frames(1);
        EXPECT_EQ(wide.manager->GetLastActiveCanvas(), wide.mainMenuTwin);
        EXPECT_TRUE(wide.mainMenuTwin->gameObject()->activeSelf());
        EXPECT_FALSE(wide.mainMenu->gameObject()->activeSelf());
    }
    // Height over width is about 1.33 at 768x1024 and 1.5 at 320x480, both lower than the 1.78 of
    // 1080x1920, yet neither may bring up the twin.
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{320, 480}}) {
        // A portrait window keeps the tall screens, however low its aspect ratio.
        ShellFixture portrait(
            ShellSceneOptions{.withTwin = true, .width = width, .height = height, .seedRecord = nullptr});
        portrait.Frames(1);
        EXPECT_EQ(portrait.manager->GetLastActiveCanvas(), portrait.mainMenu) << width << "x" << height;
        EXPECT_FALSE(portrait.mainMenuTwin->gameObject()->activeSelf());
    }
    {
        ShellFixture tall(ShellSceneOptions{.withTwin = true, .width = 1080, .height = 1920, .seedRecord = nullptr});
        // Switched on by hand first, so the check below proves that start-up hides the twin
        // instead of finding it hidden already.
        tall.mainMenuTwin->gameObject()->SetActive(true);
        tall.Frames(1);
        EXPECT_EQ(tall.manager->GetLastActiveCanvas(), tall.mainMenu);
        EXPECT_FALSE(tall.mainMenuTwin->gameObject()->activeSelf());
    }
}

TEST(GameManager, SwitchCanvasCallsTheHooksInOrderAndCanSkipTheActivation) {
    ShellFixture f;
    f.Frames(1);
    CallLog().clear();

    f.manager->SwitchCanvas(GameCanvasType::StoreMenu);
    // Each hook runs before its own object changes: the old screen is still shown when it is
    // deactivated, the new one still hidden when it is activated.
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:deactivate:shown", "StoreMenu:activate:hidden"}));
    EXPECT_TRUE(f.store9->gameObject()->activeSelf());
    EXPECT_FALSE(f.mainMenu->gameObject()->activeSelf());

    CallLog().clear();
    // The false leaves out only the activate call of the screen that comes up. The leaving screen
    // still hears its deactivation, and both objects are still switched.
    f.manager->SwitchCanvas(GameCanvasType::MainMenu, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"StoreMenu:deactivate:shown"}));
    EXPECT_TRUE(f.mainMenu->gameObject()->activeSelf());

    // The same type again hides and shows the same screen, with both hooks.
    CallLog().clear();
    f.manager->SwitchCanvas(GameCanvasType::MainMenu);
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:deactivate:shown", "MainMenu:activate:hidden"}));
    EXPECT_TRUE(f.mainMenu->gameObject()->activeSelf());
}

TEST(GameManager, MissingScreenIsLoggedAndTheBackKeyStillReachesTheHiddenOne) {
    ShellFixture f;
    f.Frames(1);
    engine::LogCapture capture;
    // No screen of this type is in the scene. The old screen is hidden all the same, so nothing is
    // shown, but the last active canvas stays the main menu.
    f.manager->SwitchCanvas(GameCanvasType::GameSettingsMenu);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "The desired canvas was not found : GameSettingsMenu"));
    EXPECT_FALSE(f.mainMenu->gameObject()->activeSelf());
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), f.mainMenu);

    CallLog().clear();
    f.input.Back();
    f.Frames(1);
    // The back key follows the last active canvas and not what is visible, so the main menu hears
    // it with its object switched off.
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:back:hidden"}));
}

TEST(GameManager, BackKeyGoesToTheActiveScreenOnly) {
    ShellFixture f;
    f.Frames(1);
    f.manager->SwitchCanvas(GameCanvasType::StoreMenu);
    CallLog().clear();
    f.input.Back();
    f.Frames(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"StoreMenu:back:shown"}));
}

TEST(GameManager, AnswersReachOnlyALevelScreen) {
    ShellFixture f;
    f.Frames(1);
    {
        engine::LogCapture capture;
        CallLog().clear();
        // Four calls with the main menu active give four log messages and no entry in the call
        // log.
        f.manager->OnCorrectAnswerPressed();
        f.manager->OnWrongAnswerPressed();
        f.manager->OnIncrementScoreAnimationEnds();
        f.manager->OnResumeInterstitialAd(true);
        EXPECT_TRUE(Log().empty());
        EXPECT_EQ(capture.Count("Current active canvas is not of type GameLevelCanvasController"), 4);
    }
    // GameUI is the type of the fixture's level screen, so from here on the same four calls have a
    // receiver.
    f.manager->SwitchCanvas(GameCanvasType::GameUI);
    CallLog().clear();
    f.manager->OnCorrectAnswerPressed();
    f.manager->OnWrongAnswerPressed();
    f.manager->OnIncrementScoreAnimationEnds();
    f.manager->OnResumeInterstitialAd(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"GameUI:correct", "GameUI:wrong", "GameUI:scoreEnds",
                                               "GameUI:afterInterstitial"}));
}

TEST(GameManager, SecondGameManagerDestroysItselfAndTheFirstKeepsItsScreens) {
    ShellFixture f;
    f.Frames(1);
    GameManager* first = f.manager;
    engine::GameObject* second = engine::GameObject::Create("GameManager2");
    auto* copy = second->AddComponent<GameManager>();
    // A Ref, because the object is gone after the next frame: the Ref then reads as null, where
    // the raw pointers second and copy would dangle.
    engine::Ref<engine::GameObject> secondRef(second);
    engine::LogCapture capture;
    f.Frames(1);
    EXPECT_EQ(GameManager::instance, first);
    // The copy never acts: no screen switch of its own.
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, "The desired canvas was not found : MainMenu"));
    EXPECT_TRUE(f.mainMenu->gameObject()->activeSelf());
    EXPECT_EQ(secondRef.get(), nullptr);
    // The main menu, the store and the level screen; the second manager has neither added to the
    // list nor emptied it.
    EXPECT_EQ(first->canvasControllerList.size(), 3u);
    EXPECT_EQ(first->GetLastActiveCanvas(), f.mainMenu);
    (void)copy;
}

TEST(GameManager, DevelopmentBuildResetsPartOfTheRecordAndShortensTheAdFreeParameters) {
    // Handed over as seedRecord, so these values are already in the record when the manager's
    // start-up looks at it.
    const auto seed = [] {
        GameDataManager::SetDiamond(40);
        GameDataManager::SetStar(3);
        GameDataManager::SetAllAdsRemoved(true);
        GameDataManager::SetAllLevelsUnlocked(true);
        GameDataManager::SetLevelIndex(4);
        GameDataManager::SetLife(2);
        GameDataManager::SetScore(120);
    };
    // One row for each kind of build: the values left in the record, then the three parameters of
    // the ad-free offer.
    struct Case {
        bool prodRelease;
        int diamond, star, lastUnlocked, requiredWatches;
        float blockingSeconds, totalMinutes;
    };
    // The release row keeps the seeded 40 diamonds and 3 stars and asks for 5 watches, 15 seconds
    // apart, to gain 1440 minutes, which is 24 hours. The development row drops diamonds, stars
    // and the last unlocked level to 0 and needs 2 watches, 5 seconds apart, for 2 minutes.
    for (const Case& c : {Case{true, 40, 3, 4, 5, 15.0f, 1440.0f}, Case{false, 0, 0, 0, 2, 5.0f, 2.0f}}) {
        // No frame is run in this test, so the reset and the parameters must be in place as soon
        // as the scene has been created.
        ShellFixture f(ShellSceneOptions{.prodRelease = c.prodRelease, .seedRecord = seed});
        EXPECT_EQ(GameDataManager::GetDiamond(), c.diamond) << c.prodRelease;
        EXPECT_EQ(GameDataManager::GetStar(), c.star);
        // Both flags were seeded as true, so what is left of them equals the build flag itself:
        // kept in a release build, cleared in a development build.
        EXPECT_EQ(GameDataManager::IsAllAdsRemoved(), c.prodRelease);
        EXPECT_EQ(GameDataManager::IsAllLevelsUnlocked(), c.prodRelease);
        EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), c.lastUnlocked);
        // Level index, lives and score carry over either way.
        EXPECT_EQ(GameDataManager::GetLevelIndex(), 4);
        EXPECT_EQ(GameDataManager::GetLife(), 2);
        EXPECT_EQ(GameDataManager::GetScore(), 120);
        EXPECT_EQ(f.manager->GetRemoveAdsFor24HoursRequiredWatchCount(), c.requiredWatches);
        EXPECT_FLOAT_EQ(f.manager->GetRemoveAdsFor24HoursBlockingDuration4NextAdWatch(), c.blockingSeconds);
        EXPECT_FLOAT_EQ(f.manager->GetRemoveAdsFor24HoursTotalGainedDuration(), c.totalMinutes);
    }
}

TEST(GameManager, DevelopmentBuildTimesAStoredAdFreePeriodWithItsShortDuration) {
    // A period stored by an earlier run, begun just before this start-up.
    ShellFixture f(ShellSceneOptions{.prodRelease = false, .seedRecord = [] {
                                         // Five watches meet the release count of 5 as well as the
                                         // development count of 2, so a period has begun when the
                                         // loop ends.
                                         for (int i = 0; i < 5; ++i) {
                                             GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
                                         }
                                     }});
    // The clock has not been moved since the seeding, so this is also the moment the period began,
    // and the end time can be compared exactly.
    const platform::LocalDateTime start = f.clock.Now();
    // The development duration applies although the period was begun during the seeding; with the
    // release duration the end would be 1440 minutes after the start.
    EXPECT_TRUE(GameDataManager::GetRemoveAdsFor24HoursEndTime() == start + std::chrono::minutes(2));
    // Three minutes on, the game starts after the period's end: it is over at once.
    f.clock.Advance(std::chrono::minutes(3));
    f.Frames(1);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
}

TEST(GameManager, AResizeSwapsTheShownScreenForItsTwinWithoutAFreshPreparation) {
    // The fixture's default size counts as tall, so the main menu and not its twin is shown first.
    ShellFixture f(ShellSceneOptions{.withTwin = true, .seedRecord = nullptr});
    f.Frames(1);
    CallLog().clear();

    f.renderer.SetScreenSize(1280, 720);
    f.Frames(1);
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), f.mainMenuTwin);
    EXPECT_TRUE(f.mainMenuTwin->gameObject()->activeSelf());
    EXPECT_FALSE(f.mainMenu->gameObject()->activeSelf());
    // Unlike in SwitchCanvas, the incoming screen is called first: it takes over while the old one
    // is still shown and not yet deactivated. No activate entry appears, as the takeover stands in
    // for it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu4LowAspectRatio:takeover from MainMenu:hidden",
                                               "MainMenu:deactivate:shown"}));
    // The back key reaches the screen now shown.
    CallLog().clear();
    f.input.Back();
    f.Frames(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu4LowAspectRatio:back:shown"}));

    CallLog().clear();
    f.renderer.SetScreenSize(540, 960);
    // Two frames and still a single takeover: once the screens are swapped, an unchanged size
    // causes no further swap.
    f.Frames(2);
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), f.mainMenu);
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:takeover from MainMenu4LowAspectRatio:hidden",
                                               "MainMenu4LowAspectRatio:deactivate:shown"}));
}

TEST(GameManager, ReturningToAScreenWhoseTwinWasShownLastHandsOver) {
    ShellFixture f(ShellSceneOptions{.withTwin = true, .seedRecord = nullptr});
    f.Frames(1);
    f.manager->SwitchCanvas(GameCanvasType::StoreMenu);
    // The size changes while the store is up, so the main menu's change to its twin has to wait
    // for the next switch to that type.
    f.renderer.SetScreenSize(1280, 720);
    f.Frames(1);
    CallLog().clear();
    // Back without the preparation: the wide twin shows, and takes over from the tall one that
    // was shown last.
    f.manager->SwitchCanvas(GameCanvasType::MainMenu, false);
    EXPECT_EQ(f.manager->GetLastActiveCanvas(), f.mainMenuTwin);
    EXPECT_EQ(Log(), (std::vector<std::string>{"StoreMenu:deactivate:shown",
                                               "MainMenu4LowAspectRatio:takeover from MainMenu:hidden"}));
    // The same twin again: nothing to hand over.
    f.manager->SwitchCanvas(GameCanvasType::StoreMenu);
    CallLog().clear();
    f.manager->SwitchCanvas(GameCanvasType::MainMenu, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"StoreMenu:deactivate:shown"}));
}

// An overlay that writes down the back keys it gets.
class RecordingOverlay : public zelvoria::IModalOverlay {
public:
    RecordingOverlay(std::string name, zelvoria::ModalOverlayLayer layer) : _name(std::move(name)), _layer(layer) {}
    // Set by the test and read through IsModalOverlayShown, so an overlay can stay registered
    // while it is down.
    bool shown = false;
    [[nodiscard]] bool IsModalOverlayShown() const override { return shown; }
    [[nodiscard]] zelvoria::ModalOverlayLayer GetModalOverlayLayer() const override { return _layer; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return nullptr; }
    void OnModalOverlayBackPressed() override { CallLog().push_back(_name + ":back"); }

private:
    std::string _name;
    zelvoria::ModalOverlayLayer _layer;
};

TEST(GameManager, TheBackKeyGoesToTheHighestOverlayUpAndNeverToTheScreenUnderIt) {
    using zelvoria::ModalOverlayLayer;
    ShellFixture f;
    f.Frames(1);
    RecordingOverlay message("message", ModalOverlayLayer::MessageWindow);
    RecordingOverlay ad("ad", ModalOverlayLayer::FullScreenAd);
    RecordingOverlay consent("consent", ModalOverlayLayer::ConsentPanel);
    // Registered in an order unlike their layers.
    f.manager->RegisterModalOverlay(ad);
    f.manager->RegisterModalOverlay(message);
    f.manager->RegisterModalOverlay(consent);
    // Registering the same overlay again must not double its answer: the row with only the consent
    // panel up expects a single consent:back.
    f.manager->RegisterModalOverlay(consent);

    struct Case {
        bool messageUp, adUp, consentUp;
        const char* heard;
    };
    // The ad ranks above the message and the message above the consent panel. With message and
    // consent up the message hears the key; with all three up the ad does. As the whole log is
    // compared, one entry also proves that nothing underneath heard it.
    for (const Case& c : {Case{false, false, false, "MainMenu:back:shown"}, Case{true, false, false, "message:back"},
                          Case{false, false, true, "consent:back"}, Case{true, false, true, "message:back"},
                          Case{true, true, true, "ad:back"}, Case{false, true, false, "ad:back"}}) {
        message.shown = c.messageUp;
        ad.shown = c.adUp;
        consent.shown = c.consentUp;
        CallLog().clear();
        f.input.Back();
        f.Frames(1);
        EXPECT_EQ(Log(), (std::vector<std::string>{c.heard})) << c.heard;
    }

    // The overlays are locals declared after the fixture, so they are destroyed before it. Taking
    // them out here also means the manager does not outlive an overlay that is still registered.
    f.manager->UnregisterModalOverlay(ad);
    f.manager->UnregisterModalOverlay(message);
    f.manager->UnregisterModalOverlay(consent);
    // Up but no longer registered, so the key goes past it to the main menu.
    ad.shown = true;
    CallLog().clear();
    f.input.Back();
    f.Frames(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"MainMenu:back:shown"}));
}

TEST(GameManager, KeyCTakesOneScreenshotPerFrameInADevelopmentBuildOnly) {
    for (bool prod : {false, true}) {
        ShellFixture f(ShellSceneOptions{.prodRelease = prod, .seedRecord = nullptr});
        f.Frames(1);
        engine::LogCapture capture;
        // The key is held over three frames and each of them takes a screenshot, so it is the held
        // state that counts and not the press.
        f.input.KeyDown(engine::KeyCode::C);
        for (int i = 0; i < 3; ++i) {
            // Gives each frame a time of its own, since the file names are expected to differ by
            // their tick counts.
            f.clock.Advance(std::chrono::milliseconds(16));
            f.Frames(1);
        }
        f.input.KeyUp(engine::KeyCode::C);
        // Two more frames with the key up must leave the count at 3.
        f.Frames(2);
        if (prod) {
            EXPECT_TRUE(f.screenshots.empty());
            continue;
        }
        ASSERT_EQ(f.screenshots.size(), 3u);
        std::vector<std::string> names;
        for (const auto& path : f.screenshots) {
            const std::string name = path.filename().string();
            // With position 0, rfind can match only at the very start, which makes this a test for
            // the prefix.
            EXPECT_EQ(name.rfind("zelvoria_ss_", 0), 0u) << name;
            EXPECT_EQ(path.extension(), ".png");
            EXPECT_TRUE(capture.Contains("filePath: " + path.string()));
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        // std::unique compares neighbours only, hence the sort before it. It returns the end of
        // the distinct names, which is end() just when no name occurs twice.
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "tick counts must differ";
    }
}

} // namespace
