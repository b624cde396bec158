// The hint panel in a small scene of its own: the game manager with its message window, the score
// manager, the audio manager on the silent device and the panel as the menus lay it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/GoogleAd.h"
#include "ads/GoogleMobileAdsManager.h"
#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/score/ScoreManager.h"
#include "menus/PanelDisplayMessageWindow.h"
#include "platform/ads/NoAdsClient.h"
#include "platform/ads/SimulatedAdsClient.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "scene/SceneContext.h"
#include "scene/menus/HintPanelLayout.h"
#include "scene/menus/MenuScreens.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {
namespace {

// A placement that only counts how often it is asked to show.
class CountingAd : public GoogleAd {
public:
    // Counts calls and forwards nothing, so a test can tell how many showings the panel asked for;
    // no reward or close report ever follows from it.
    void ShowAd() override { ++shows; }
    void HideAd() override {}
    int shows = 0;
};

// Builds a one-pixel sprite, whose four rgba bytes are that single pixel. Each call makes a new
// object, and sprite pointers compare by identity, so a test that checks which picture is shown
// must keep the pointer it passed in.
engine::SpritePtr Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = 1;
    sprite->height = 1;
    sprite->rgba = {255, 255, 255, 255};
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

// Builds the whole scene for each test and gives the tests a few questions to ask of it: which
// view the card shows, which clips have started and which message is open.
class PanelShowTargetToFindTest : public ::testing::Test {
protected:
    // The game data is static and outlives a test, so it is reset before this test's store and
    // clock are configured. The clips are registered with the device before the scene that plays
    // them is loaded. Whatever starts during the two settling frames is cleared, so that Started
    // counts from zero in every test.
    PanelShowTargetToFindTest() {
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(store, clock);
        for (const char* clip : {"not_enough_diamond", "reward_earned", "diamond_spent", "message_alert"}) {
            device.AddClip(clip, 0.5f);
        }
        headless.LoadScene([this] { Build(); });
        headless.AdvanceFrames(2);
        sounds().ClearStartedClips();
    }
    // An empty scene replaces the built one while the store, clock and devices still exist, since
    // the scene's objects hold pointers to them. The static balance and ad counters are then
    // cleared for the next test.
    ~PanelShowTargetToFindTest() override {
        headless.LoadScene([] {});
        GameDataManager::ResetInMemoryState();
    }

    // Runs inside LoadScene. The manager, configuration, audio, ads and score objects come first,
    // then the context is filled, and only then are the message window and the panel built from
    // it. A new dependency of the panel belongs before the last line.
    void Build() {
        auto* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->_prodRelase = true;
        configuration =
            engine::GameObject::Create("GameConfiguration", managerObject)->AddComponent<GameConfiguration>();
        configuration->notEnoughDiamondSound = "not_enough_diamond";
        configuration->rewardEarnedSound = "reward_earned";
        manager->gameConfiguration = configuration;
        manager->services.clock = &clock;

        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->audioDevice = &device;
        // The same names as those registered with the device in the constructor; a clip added to
        // one list has to be added to the other.
        for (const char* clip : {"not_enough_diamond", "reward_earned", "diamond_spent", "message_alert"}) {
            Sound sound;
            sound.name = clip;
            sound.clip = clip;
            sound.volume = 1;
            sound.pitch = 1;
            audio->sounds.push_back(sound);
        }
        // A phone with its ads network: the panel may offer its video.
        adsManager = engine::GameObject::Create("GoogleMobileAdsManager")->AddComponent<GoogleMobileAdsManager>();
        // Only a pointer is stored, so a test can swap in the other client after the scene is
        // built.
        adsManager->adsClient = &adsNetwork;
        auto* score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        score->_decrementDiamondSound = "diamond_spent";

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        context.configuration = configuration;
        context.gameManager = manager;
        context.canvasRoot = canvas;
        PanelDisplayMessageWindow* window = BuildMessageWindow(context, false);
        window->_errorMessageSound = "message_alert";
        manager->_panelDisplayMessageWindow = window;
        parts = BuildPanelShowTargetToFind(context, canvas);
    }

    [[nodiscard]] PanelShowTargetToFind& Panel() { return *parts.panel; }
    [[nodiscard]] platform::NullAudioDevice& sounds() { return device; }
    // Counts exact matches among the clips started since the constructor cleared the list, so an
    // expected 1 also rules out a sound played twice.
    [[nodiscard]] int Started(const std::string& clip) const {
        const auto& started = device.StartedClips();
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
    // Looks the child up below the panel's Card. A child that is not found counts as not shown,
    // and so does an active child of a closed panel, because activity is asked for the whole
    // hierarchy.
    [[nodiscard]] bool Shown(const char* child) {
        engine::GameObject* object = Panel().gameObject()->Find(std::string("Card/") + child);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The view after payment or reward: the picture alone, with neither the notice nor the button.
    [[nodiscard]] bool PictureView() {
        return Shown("ImageTargetObject") && !Shown("TextNotEnoughDiamond") && !Shown("ButtonWatchAd");
    }
    // The view for too few diamonds when a video can be had. The notice without a video satisfies
    // neither this nor PictureView, so the tests for that state check each child.
    [[nodiscard]] bool OfferView() {
        return !Shown("ImageTargetObject") && Shown("TextNotEnoughDiamond") && Shown("TextWatchAdToSeeTargetObject") &&
               Shown("ButtonWatchAd");
    }
    [[nodiscard]] engine::SpritePtr ShownPicture() { return Panel()._imageTargetObject->sprite; }
    // A closed window gives no text, so that words left in it from earlier are not taken for a
    // message on display.
    [[nodiscard]] std::string Message() {
        auto* window = dynamic_cast<PanelDisplayMessageWindow*>(manager->_panelDisplayMessageWindow.get());
        return window->gameObject()->activeSelf() ? window->_textMessage->text : "";
    }

    // Members are destroyed in reverse order, so the store, clock, device and ads clients declared
    // before headless outlive the engine whose objects point at them. Keep new platform doubles
    // above it.
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    platform::NullAudioDevice device;
    platform::SimulatedAdsClient adsNetwork;
    platform::NoAdsClient noAdsNetwork;
    platform::HeadlessEngine headless;
    SceneServices services;
    // Initialised from services, which therefore has to be declared first.
    SceneContext context{services};
    // These three belong to the scene's objects and are filled in by Build; the fixture never
    // deletes them.
    GameManager* manager = nullptr;
    GameConfiguration* configuration = nullptr;
    GoogleMobileAdsManager* adsManager = nullptr;
    PanelShowTargetToFindParts parts;
};

TEST_F(PanelShowTargetToFindTest, TheFirstShowingOnABoardCostsThePriceAtOnce) {
    GameDataManager::SetDiamond(30);
    const engine::SpritePtr target = Picture("odd");
    Panel().ShowTargetObject(target);
    EXPECT_TRUE(Panel().IsPanelDisplaying());
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
    // The price is 25: 30 - 25 leaves 5.
    EXPECT_EQ(GameDataManager::GetDiamond(), 5);
    EXPECT_EQ(Started("diamond_spent"), 1);
    EXPECT_TRUE(PictureView());
    EXPECT_EQ(ShownPicture(), target);

    Panel().ClosePanel();
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    Panel().ShowTargetObject(target);
    // The 5 left could not pay a second 25, so the picture appears again only because the board is
    // remembered as paid. Closing the panel does not forget that.
    EXPECT_EQ(GameDataManager::GetDiamond(), 5);
    EXPECT_TRUE(PictureView());
}

// The boundary of the price check: 25 against a price of 25 still buys, and 25 - 25 leaves 0.
TEST_F(PanelShowTargetToFindTest, ExactlyThePriceIsEnough) {
    GameDataManager::SetDiamond(25);
    Panel().ShowTargetObject(Picture("odd"));
    EXPECT_EQ(GameDataManager::GetDiamond(), 0);
    EXPECT_TRUE(PictureView());
}

TEST_F(PanelShowTargetToFindTest, ANewBoardChargesAgainForItsOwnPicture) {
    GameDataManager::SetDiamond(60);
    Panel().ShowTargetObject(Picture("first board"));
    Panel().ClosePanel();
    // Reset is what starts a new board; closing alone would keep the first payment valid. Two
    // charges follow from that: 60 - 25 - 25 = 10.
    Panel().Reset();
    const engine::SpritePtr second = Picture("second board");
    Panel().ShowTargetObject(second);
    EXPECT_EQ(GameDataManager::GetDiamond(), 10);
    EXPECT_EQ(ShownPicture(), second);
}

TEST_F(PanelShowTargetToFindTest, TooFewDiamondsOfferAVideoAndChargeNothing) {
    // Five short of the price, so a charge taken by mistake would show in the balance.
    GameDataManager::SetDiamond(20);
    Panel().ShowTargetObject(Picture("odd"));
    EXPECT_EQ(Started("not_enough_diamond"), 1);
    EXPECT_TRUE(OfferView());
    EXPECT_EQ(GameDataManager::GetDiamond(), 20);
    EXPECT_FALSE(Panel().IsTargetSpriteShown());
}

TEST_F(PanelShowTargetToFindTest, WithAdsOffForADayTheNoticeComesWithoutAVideo) {
    // The 24-hour removal is reached by counting watched videos up to the required number; the
    // assertion after the loop stops the test if that state was not reached.
    for (int i = 0; i < GameDataManager::kDefaultRemoveAdsFor24HoursRequiredWatchCount; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    ASSERT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    GameDataManager::SetDiamond(20);
    Panel().ShowTargetObject(Picture("odd"));
    EXPECT_TRUE(Shown("TextNotEnoughDiamond"));
    EXPECT_FALSE(Shown("TextWatchAdToSeeTargetObject"));
    EXPECT_FALSE(Shown("ButtonWatchAd"));
    EXPECT_FALSE(Shown("ImageTargetObject"));
}

TEST_F(PanelShowTargetToFindTest, WithoutAnAdsNetworkTheNoticeComesWithoutAVideo) {
    // Swapped after the scene was built with the simulated network, so the panel has to consult
    // the client it finds when it is shown.
    adsManager->adsClient = &noAdsNetwork;
    GameDataManager::SetDiamond(20);
    Panel().ShowTargetObject(Picture("odd"));
    EXPECT_EQ(Started("not_enough_diamond"), 1);
    EXPECT_TRUE(Shown("TextNotEnoughDiamond"));
    EXPECT_FALSE(Shown("TextWatchAdToSeeTargetObject"));
    EXPECT_FALSE(Shown("ButtonWatchAd"));
    EXPECT_EQ(GameDataManager::GetDiamond(), 20);
    // The diamonds still buy the picture once there are enough.
    Panel().ClosePanel();
    GameDataManager::SetDiamond(25);
    Panel().ShowTargetObject(Picture("odd"));
    EXPECT_TRUE(PictureView());
    EXPECT_EQ(GameDataManager::GetDiamond(), 0);
}

// The first two are the ad reports the panel receives. NextFrame is no report: it lets a frame
// pass, so that two reports reach the panel in different frames.
enum class Report { Earned, Closed, NextFrame };

struct VideoCase {
    const char* name;
    std::vector<Report> reports;
    bool pictureShown;

    // Makes the test framework print the case's name in a failure instead of its raw bytes.
    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

class PanelShowTargetToFindVideo : public PanelShowTargetToFindTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(PanelShowTargetToFindVideo, AWatchedVideoShowsThePictureForFree) {
    GameDataManager::SetDiamond(20);
    const engine::SpritePtr target = Picture("odd");
    Panel().ShowTargetObject(target);
    // Build assigns no placement for this video, so the reports come from the test itself and
    // their order is under its control.
    Panel().ShowRewardedAdShowTargetToFindClicked();
    for (Report report : GetParam().reports) {
        switch (report) {
        case Report::Earned: Panel().OnShowTargetToFindRewardEarned(); break;
        case Report::Closed: Panel().OnShowTargetToFindRewardAdClosed(); break;
        case Report::NextFrame: headless.AdvanceFrames(1); break;
        }
    }
    // Gives the last report of the sequence a frame in which to take effect before the view is
    // checked.
    headless.AdvanceFrames(1);
    EXPECT_EQ(GameDataManager::GetDiamond(), 20);
    if (GetParam().pictureShown) {
        EXPECT_TRUE(PictureView());
        EXPECT_EQ(ShownPicture(), target);
        // Two reports arrive for one video, yet the reward may sound only once.
        EXPECT_EQ(Started("reward_earned"), 1);
        // Earned for this board: showing it again is free as well.
        Panel().ClosePanel();
        Panel().ShowTargetObject(target);
        EXPECT_TRUE(PictureView());
        EXPECT_EQ(GameDataManager::GetDiamond(), 20);
    } else {
        EXPECT_TRUE(OfferView());
        EXPECT_EQ(Started("reward_earned"), 0);
    }
}

// Both orders of the two reports must give the picture, as either may come first; closing without
// a reward must leave the offer. The case names become part of the test names, so they must stay
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Reports, PanelShowTargetToFindVideo,
    ::testing::Values(VideoCase{"EarnedThenClosed", {Report::Earned, Report::NextFrame, Report::Closed}, true},
                      VideoCase{"ClosedThenEarned", {Report::Closed, Report::NextFrame, Report::Earned}, true},
                      VideoCase{"ClosedWithoutEarned", {Report::Closed, Report::NextFrame}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PanelShowTargetToFindTest, AFailedVideoSaysSoKeepsTheOfferAndAllowsAnotherTry) {
    GameDataManager::SetDiamond(20);
    Panel().ShowTargetObject(Picture("odd"));
    Panel().ShowRewardedAdShowTargetToFindClicked();
    Panel().OnShowTargetToFindRewardAdFailed("no fill");
    headless.AdvanceFrames(1);
    EXPECT_EQ(Message(), "Check internet connection, Ad can not be loaded!");
    EXPECT_TRUE(OfferView());
    // A stale report from before the failure does not count towards the next try.
    Panel().OnShowTargetToFindRewardEarned();
    headless.AdvanceFrames(1);
    Panel().ShowRewardedAdShowTargetToFindClicked();
    // Closed on its own must not complete the second try. Had the stale reward been kept, the pair
    // would be complete here and the picture would show.
    Panel().OnShowTargetToFindRewardAdClosed();
    headless.AdvanceFrames(1);
    EXPECT_TRUE(OfferView());
    // The reward for the second try arrives after its close and completes it, which shows that the
    // failure did not block the panel for good.
    Panel().OnShowTargetToFindRewardEarned();
    headless.AdvanceFrames(1);
    EXPECT_TRUE(PictureView());
}

TEST_F(PanelShowTargetToFindTest, TheWatchButtonAsksTheGameManagersPlacementWithFreshReports) {
    auto* placement = engine::GameObject::Create("Placement")->AddComponent<CountingAd>();
    manager->googleRewardedAdShowTargetToFind = placement;
    GameDataManager::SetDiamond(0);
    Panel().ShowTargetObject(Picture("odd"));
    // An earned report left from an earlier video must not complete this one.
    Panel().OnShowTargetToFindRewardEarned();
    // Goes through the real button rather than calling the handler, so the button's wiring is
    // tested along with the request to the placement.
    ASSERT_TRUE(headless.Tap(Panel()._buttonWatchAd->gameObject()));
    EXPECT_EQ(placement->shows, 1);
    Panel().OnShowTargetToFindRewardAdClosed();
    headless.AdvanceFrames(1);
    // Only a close has arrived since the tap, so the offer staying up shows that the tap discarded
    // the earlier reward.
    EXPECT_TRUE(OfferView());
}

} // namespace
} // namespace zelvoria
