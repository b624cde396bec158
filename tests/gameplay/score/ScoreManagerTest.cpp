// The score manager on its own: the stored values change at once, the counters catch up step by
// step, and the end of an earning comes after the last diamond has landed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/score/ScoreManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "scene/ui/Ui.h"

namespace zelvoria {
namespace {

// Longer than the star's sound, so the star test measures the wait for the animation and not the
// wait for the sound.
constexpr float kStarAnimationSeconds = 1.5f;

// A score manager driving the counters of a level screen that is never shown, with the audio
// manager's real clip lengths on the silent device.
class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored values are reached through static functions, so they are cleared on both
        // sides of a test; otherwise one test's score or diamonds would be the next one's starting
        // point.
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(_store, _clock);
        _engine.LoadScene([this] { Build(); });
        _engine.AdvanceFrames(1);
    }
    void TearDown() override { GameDataManager::ResetInMemoryState(); }

    void Build() {
        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->audioDevice = &_audio;
        // The sounds are listed under the same names that the score manager is given below, which
        // is also how the tests ask for their lengths.
        for (const char* name : {"diamond_earned", "score_earned", "diamond_spent", "star_earned", "star_spent"}) {
            Sound sound;
            sound.name = name;
            sound.clip = name;
            sound.volume = 1;
            sound.pitch = 1;
            audio->sounds.push_back(sound);
        }

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* screen = ui::Stretch(canvas, "GameUI");
        // The screen object is inactive, but the counters and holders are placed on the canvas and
        // not under it. Their own active state can therefore be observed.
        screen->SetActive(false);
        _screen = screen->AddComponent<ShortV2GameController>();
        _screen->textScore = ui::LabelBox(canvas, "Score", "0", 20, {}, {0.2f, 0.9f}, {0, 0}, {100, 40});
        _screen->textDiamond = ui::LabelBox(canvas, "Diamond", "0", 20, {}, {0.5f, 0.9f}, {0, 0}, {100, 40});
        _screen->textStar = ui::LabelBox(canvas, "Star", "0", 20, {}, {0.8f, 0.9f}, {0, 0}, {100, 40});
        engine::GameObject* starIcon = ui::Box(canvas, "StarIcon", {0.8f, 0.95f}, {0, 0}, {40, 40});
        ui::Fill(starIcon, {1, 1, 1, 1});
        auto* star = starIcon->AddComponent<ImageAnimatedGif>();
        // Fixes the star's animation to a known length that the star test can add up.
        star->_customAnimationDuration = true;
        star->_animationDuration = kStarAnimationSeconds;
        _screen->imageStar = star;
        _screen->scoreManagerTargetDiamond = ui::Box(canvas, "DiamondTarget", {0.5f, 0.95f}, {0, 0}, {40, 40});
        engine::GameObject* holder = ui::Box(canvas, "EarnedItemsHolder", {0.5f, 0.5f}, {0, 0}, {10, 10});
        _screen->earnedItemsHolder = holder;
        _screen->earnedScoreHolder = ui::Box(holder, "EarnedScoreHolder", {0.5f, 0.5f}, {0, 30}, {100, 40});
        _screen->earnedScoreText = ui::Label(_screen->earnedScoreHolder.get(), "", 30, {});
        _screen->earnedDiamondHolder = ui::Box(holder, "EarnedDiamondHolder", {0.5f, 0.5f}, {0, -30}, {100, 40});
        _screen->earnedDiamondText = ui::Label(_screen->earnedDiamondHolder.get(), "", 30, {});
        _screen->earnedDiamondImage =
            ui::Fill(ui::Box(_screen->earnedDiamondHolder.get(), "Image", {1, 0.5f}, {0, 0}, {30, 30}), {1, 1, 1, 1});
        // Stands for the touched tile; the badge with the earned amounts is expected at its
        // position.
        _tile = ui::Box(canvas, "Tile", {0.3f, 0.3f}, {0, 0}, {80, 80})->transform();

        engine::GameObject* root = engine::GameObject::Create("ScoreManager");
        root->AddComponent<engine::Canvas>()->sortingOrder = 10;
        _manager = root->AddComponent<ScoreManager>();
        _manager->_earnedDiamondSound = "diamond_earned";
        _manager->_earnedScoreSound = "score_earned";
        _manager->_decrementDiamondSound = "diamond_spent";
        _manager->_earnedStarSound = "star_earned";
        _manager->_decrementStarSound = "star_spent";
        _manager->spread = 20;
        // Equal flight times, so diamonds land one by one, 0.1 s apart.
        _manager->minAnimDuration = 0.5f;
        _manager->maxAnimDuration = 0.5f;
        _manager->animDelay = 0.1f;
        _manager->startAnimAt = 0.05f;
        engine::GameObject* diamond = ui::Box(root, "AnimatedDiamond", {0, 0}, {0, 0}, {40, 40});
        ui::Fill(diamond, {1, 1, 1, 1});
        // The template stays hidden, so it is not itself seen as an earned diamond.
        diamond->SetActive(false);
        _manager->_animatedDiamondTemplate = diamond;
    }

    // Tells the score manager which screen carries the counters. It is a call of its own because
    // the test of a second manager needs no screen, while the tests that earn or spend make it
    // first.
    void RegisterScreen() { ScoreManager::SetGameUI(_screen); }

    // Each change of a label, in order, until `seconds` have passed; with the time it came.
    struct Change {
        std::string text;
        double time;
    };
    // Looks at the label once after each frame, so several steps within one frame appear as one
    // change. The text at the start is not part of the result, and an empty result means that the
    // counter never moved.
    std::vector<Change> Record(const engine::Ref<engine::Text>& label, double seconds) {
        std::vector<Change> changes;
        std::string last = label->text;
        // The end is counted from the moment of the call, so a second recording continues where
        // the first one stopped.
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            _engine.AdvanceFrames(1);
            if (label->text != last) {
                last = label->text;
                changes.push_back({last, engine::Time::timeAsDouble()});
            }
        }
        return changes;
    }
    static std::vector<std::string> Texts(const std::vector<Change>& changes) {
        std::vector<std::string> texts;
        for (const Change& change : changes) {
            texts.push_back(change.text);
        }
        return texts;
    }
    // Both ends are included, and a start below the end gives an empty list: 3 to 1 gives three
    // texts, -1 to 1 gives none.
    static std::vector<std::string> Countdown(int from, int to) {
        std::vector<std::string> texts;
        for (int value = from; value >= to; --value) {
            texts.push_back(std::to_string(value));
        }
        return texts;
    }

    // The audio manager in the scene holds a pointer to _audio, so the device is declared before
    // the engine and outlives it. The store and the clock are placed before it in the same way.
    platform::MemoryPreferencesStore _store;
    platform::ManualClock _clock;
    platform::NullAudioDevice _audio;
    platform::HeadlessEngine _engine;
    ShortV2GameController* _screen = nullptr;
    ScoreManager* _manager = nullptr;
    engine::RectTransform* _tile = nullptr;
};

TEST_F(ScoreManagerTest, EarningStoresAtOnceThenCountsTheScoreUpAndFliesTheDiamonds) {
    RegisterScreen();
    GameDataManager::SetScore(100);
    GameDataManager::SetDiamond(7);
    // The labels are set by hand to match the stored values, so the first recorded change is the
    // first step of the count.
    _screen->textScore->text = "100";
    _screen->textDiamond->text = "7";
    const double start = engine::Time::timeAsDouble();

    ScoreManager::incrementScore(_tile, 15, 3, 0);
    // Nothing has been advanced yet: the stored values are already final while the counters still
    // show the old ones.
    EXPECT_EQ(GameDataManager::GetScore(), 115);
    EXPECT_EQ(GameDataManager::GetDiamond(), 10);
    EXPECT_EQ(GameDataManager::GetHighestScore(), 115);
    EXPECT_TRUE(_screen->earnedItemsHolder->activeSelf());
    EXPECT_EQ(_screen->earnedScoreText->text, "+15");
    EXPECT_EQ(_screen->earnedDiamondText->text, "+3");
    EXPECT_EQ(_screen->earnedItemsHolder->transform()->position(), _tile->position());

    // The last point is due at about 1.0 s, so 1.2 s covers the whole count. The window must also
    // close before the first diamond lands, since a landing inside it would be missing from the
    // recording of the diamonds below.
    const std::vector<Change> score = Record(_screen->textScore, 1.2);
    std::vector<std::string> upwards;
    for (int value = 101; value <= 115; ++value) {
        upwards.push_back(std::to_string(value));
    }
    // A step of 1/30 s is two frames long, so no value is skipped and the full list from 101 to
    // 115 can be demanded.
    EXPECT_EQ(Texts(score), upwards);
    ASSERT_FALSE(score.empty());
    // Half a second of badge, then one point every 1/30 s.
    EXPECT_NEAR(score.front().time - start, 0.5 + 1.0 / 30, 0.02);
    // Fifteen values have fourteen gaps between them, about 0.47 s.
    EXPECT_NEAR(score.back().time - score.front().time, 14.0 / 30, 0.03);

    // Two seconds cover the three landings and the closing sound, so the holder and the list of
    // flying diamonds can be checked for their final state afterwards.
    const std::vector<Change> diamonds = Record(_screen->textDiamond, 2.0);
    EXPECT_EQ(Texts(diamonds), (std::vector<std::string>{"8", "9", "10"}));
    EXPECT_FALSE(_screen->earnedItemsHolder->activeSelf());
    EXPECT_TRUE(_manager->earnedDiamondsList.empty());
}

TEST_F(ScoreManagerTest, TheEarningEndsTheDiamondSoundAfterTheLastArrival) {
    RegisterScreen();
    ScoreManager::incrementScore(_tile, 2, 2, 0);
    // A negative time means not seen yet; both times are taken from the engine clock in the frame
    // in which the change is noticed.
    double lastArrival = -1;
    double ended = -1;
    // At most 300 frames, about five seconds, so an earning that never ends leaves ended negative
    // and fails below.
    for (int frame = 0; frame < 300 && ended < 0; ++frame) {
        _engine.AdvanceFrames(1);
        if (lastArrival < 0 && _screen->textDiamond->text == "2") {
            lastArrival = engine::Time::timeAsDouble();
            // The badge must still be up in the frame of the last landing, or there would be no
            // wait to measure.
            EXPECT_TRUE(_screen->earnedItemsHolder->activeSelf());
        }
        if (lastArrival >= 0 && !_screen->earnedItemsHolder->activeSelf()) {
            ended = engine::Time::timeAsDouble();
        }
    }
    ASSERT_GE(ended, 0);
    // Both times are read at whole frames, hence the tolerance of one and a half frames.
    EXPECT_NEAR(ended - lastArrival, AudioManager::GetLength("diamond_earned"), 1.5 / 60);
    // Guards the measurement itself: with a length near zero the check above would pass without
    // any wait for the sound.
    EXPECT_GT(AudioManager::GetLength("diamond_earned"), 0.1f);
}

TEST_F(ScoreManagerTest, WithoutTheSoundsWaitTheEarningEndsTheFrameAfterTheLastLanding) {
    RegisterScreen();
    // Turns off the wait that the previous test measures; the rest of the earning is the same.
    _manager->waitForLastDiamondSound = false;
    ScoreManager::incrementScore(_tile, 2, 2, 0);
    double lastArrival = -1;
    double ended = -1;
    for (int frame = 0; frame < 300 && ended < 0; ++frame) {
        _engine.AdvanceFrames(1);
        if (lastArrival < 0 && _screen->textDiamond->text == "2") {
            lastArrival = engine::Time::timeAsDouble();
        }
        if (lastArrival >= 0 && !_screen->earnedItemsHolder->activeSelf()) {
            ended = engine::Time::timeAsDouble();
        }
    }
    ASSERT_GE(ended, 0);
    // The tolerance is far below a frame, so this demands exactly one frame between landing and
    // end.
    EXPECT_NEAR(ended - lastArrival, 1.0 / 60, 1e-6);
    EXPECT_TRUE(_manager->earnedDiamondsList.empty());
    // Ending early must not leave the counter behind the stored value.
    EXPECT_EQ(_screen->textDiamond->text, std::to_string(GameDataManager::GetDiamond()));
}

TEST_F(ScoreManagerTest, ACountUpFasterThanFramesKeepsToItsTimeAndEndsOnTheStoredScore) {
    RegisterScreen();
    GameDataManager::SetScore(40);
    _screen->textScore->text = "40";
    // Three frames of delay and six of counting. Fifteen points in six frames are 2.5 a frame, so
    // the counter has to take several points at once.
    _manager->scoreAnimDelayDuration = 0.05f;
    _manager->scoreAnimDuration = 0.1f; // 15 points in six frames
    const double start = engine::Time::timeAsDouble();
    ScoreManager::incrementScore(_tile, 15, 1, 0);
    const std::vector<Change> score = Record(_screen->textScore, 0.5);
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(score.back().text, "55");
    // Up, never down, and never a point past the stored score on the way.
    for (std::size_t i = 1; i < score.size(); ++i) {
        // Equal neighbours cannot occur, since the recording keeps changes alone; a failure here
        // means that the counter ran backwards.
        EXPECT_GT(std::stoi(score[i].text), std::stoi(score[i - 1].text));
        EXPECT_LE(std::stoi(score[i].text), 55);
    }
    // Point by point it would take 15 frames, a quarter of a second.
    EXPECT_NEAR(score.back().time - start, 0.05 + 0.1, 1.5 / 60);
}

TEST_F(ScoreManagerTest, AStarIsStoredAndShownAtOnceAndTheScoreWaitsForItsAnimation) {
    RegisterScreen();
    GameDataManager::SetStar(4);
    const double start = engine::Time::timeAsDouble();
    // Three points, one diamond and one star. The star's counter jumps at once, while the points
    // have to wait their turn.
    ScoreManager::incrementScore(_tile, 3, 1, 1);
    EXPECT_EQ(GameDataManager::GetStar(), 5);
    EXPECT_EQ(_screen->textStar->text, "5");
    // The first point is due after 1.5 + 0.5 + 0.17 = 2.17 s, so three seconds are enough to catch
    // it.
    const std::vector<Change> score = Record(_screen->textScore, 3.0);
    ASSERT_FALSE(score.empty());
    // The longer of the star's animation (1.5 s) and its sound (0.8 s), then the usual half second.
    EXPECT_NEAR(score.front().time - start, kStarAnimationSeconds + 0.5 + 0.5 / 3, 0.03);
}

// One purchase: what is owned, the price, what must be stored afterwards and the last number the
// counter shows on its way down. A lowestShown above owned - 1 stands for a counter that does not
// move.
struct SpendCase {
    const char* name;
    std::int32_t owned;
    std::int32_t spent;
    std::int32_t stored;
    std::int32_t lowestShown;
};

// Adds the table's parameter to the fixture above, so the spending cases run on the same scene as
// the other tests.
class SpendingTest : public ScoreManagerTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendingTest, StoresAtOnceAndCountsDownToTheStoredValue) {
    const SpendCase& c = GetParam();
    RegisterScreen();
    GameDataManager::SetDiamond(c.owned);
    _screen->textDiamond->text = std::to_string(c.owned);
    const double start = engine::Time::timeAsDouble();
    ScoreManager::decrementDiamond(c.spent);
    // The stored value stops at zero: 10 owned and 25 spent leave 0, not -15.
    EXPECT_EQ(GameDataManager::GetDiamond(), c.stored);
    const std::vector<Change> shown = Record(_screen->textDiamond, 2.0);
    // The value already shown is no change, so the list starts one below it: 30 owned and 25 spent
    // give 29 down to 5, and 10 owned give 9 down to 0.
    EXPECT_EQ(Texts(shown), Countdown(c.owned - 1, c.lowestShown));
    // With nothing owned there is no first change to time.
    if (!shown.empty()) {
        // The step follows from the price and not from what was owned: 0.5 s / 25 = 0.02 s, also
        // for the case with ten diamonds. That is longer than a frame, so no number is skipped.
        EXPECT_NEAR(shown.front().time - start, 0.5 + 0.5 / c.spent, 0.02);
    }
}

// Covers a price that can be paid, one that exceeds what is owned and one with nothing owned. In
// the last, Countdown(-1, 1) is empty.
INSTANTIATE_TEST_SUITE_P(Table, SpendingTest,
                         ::testing::Values(SpendCase{"MoreThanThePrice", 30, 25, 5, 5},
                                           SpendCase{"LessThanThePrice", 10, 25, 0, 0},
                                           SpendCase{"NothingOwned", 0, 25, 0, 1}),
                         [](const ::testing::TestParamInfo<SpendCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(ScoreManagerTest, SpendingAStarWithNoneStoresZeroAndLeavesTheCounter) {
    RegisterScreen();
    GameDataManager::SetStar(0);
    _screen->textStar->text = "0";
    ScoreManager::decrementStar(1);
    EXPECT_EQ(GameDataManager::GetStar(), 0);
    // A whole second without a change: the counter neither goes below zero nor rewrites its text.
    EXPECT_TRUE(Record(_screen->textStar, 1.0).empty());
    // The counterpart with enough stars, where the same call takes exactly one.
    GameDataManager::SetStar(3);
    ScoreManager::decrementStar(1);
    EXPECT_EQ(GameDataManager::GetStar(), 2);
}

TEST_F(ScoreManagerTest, ASecondScoreManagerDestroysItself) {
    // Held through a Ref because the object is expected to go away: the Ref then reads as null,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("SecondScoreManager"));
    second->AddComponent<ScoreManager>();
    _engine.AdvanceFrames(1);
    EXPECT_EQ(second.get(), nullptr);
    // The first manager stays the shared instance, so static calls keep reaching the one that is
    // wired to the scene.
    EXPECT_EQ(ScoreManager::instance, _manager);
}

} // namespace
} // namespace zelvoria
