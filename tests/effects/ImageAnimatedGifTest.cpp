/*
 * Checks how the animated emoji player steps through a sheet: how long each picture stays up, how
 * cycles are counted, and what is shown before, between and after them. A test makes an inactive
 * player, sets its fields, activates it and lets the scripted catalogue deliver the frames; then
 * it advances the headless engine and reads the picture off the image. With the short display
 * frames of 1/600 s the time of each picture can be measured. With the long ones of 0.11 s each
 * display frame moves on by one picture, so whole sequences can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "effects/AnimatedGifFixture.h"
#include "effects/ImageAnimatedGif.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/clock/ManualClock.h"
#include "platform/prefs/MemoryPreferencesStore.h"

using effects_testing::FrameName;
using effects_testing::ImageAnimatedGifOneFrameEach;
using effects_testing::ImageAnimatedGifTest;
using effects_testing::Range;
using effects_testing::Sequence;
using effects_testing::Showing;
using effects_testing::Shown;
using zelvoria::ImageAnimatedGif;

namespace {

// A picture is due for 2/56 s, or 21.4 display frames, and so stays up for 22. Playback counts as
// started, and the 56 places for sprites exist, before the catalogue has delivered a single frame.
TEST_F(ImageAnimatedGifTest, HeartRedShowsEachOfItsFiftySixFramesInTurnOverTwoSecondsAndLoops) {
    ImageAnimatedGif* player = MakePlayer("Heart-red");
    player->gameObject()->SetActive(true);
    headless.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(player->GetAnimationDuration(), 2.0f);
    EXPECT_EQ(player->GetSprites().size(), 56u);
    EXPECT_TRUE(player->IsAnimationStarted());
    EXPECT_FALSE(player->AreFramesLoaded()) << "the catalogue has not answered yet";
    EXPECT_EQ(catalogue.PendingRequests(), std::vector<std::string>{"noto-emoji-animation/Heart-red"});

    DeliverFrames();
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 0));

    constexpr int kCycles = 3;
    // Three cycles of 56 pictures at 22 display frames each, and five more to be sure that the
    // fourth cycle has begun.
    const std::vector<Showing> runs = Record(kCycles * 56 * 22 + 5);
    ASSERT_GE(runs.size(), static_cast<std::size_t>(kCycles * 56 + 1));
    const double frameTime = 2.0 / 56.0;
    // Frame 0 went up in the middle of a display frame, when the frames came: from frame 1 on,
    // each picture's time can be read off.
    EXPECT_EQ(runs[0].shown, FrameName("Heart-red", 0));
    const std::size_t pictures = static_cast<std::size_t>(kCycles * 56);
    EXPECT_EQ(runs[pictures].shown, FrameName("Heart-red", 0)) << "the fourth cycle has begun";
    // Stops short of the last run, which the end of the recording may have cut off.
    for (std::size_t i = 1; i < pictures; ++i) {
        EXPECT_EQ(runs[i].shown, FrameName("Heart-red", static_cast<int>(i % 56))) << "picture " << i;
        const double seconds = runs[i].frames * kFrame;
        // Up for its share of the two seconds, rounded up to whole display frames, never less.
        EXPECT_GE(seconds, frameTime) << "picture " << i;
        EXPECT_LT(seconds, frameTime + kFrame) << "picture " << i;
    }
    EXPECT_EQ(player->GetCurrentAnimationLoopCounter(), kCycles);
    EXPECT_TRUE(player->IsAnimationStarted());
}

// One frame rate limit and what it must lead to on the Sleep sheet.
struct RateCase {
    // 0 means no limit.
    float maxFramesPerSecond;
    int step;                 // frames from one picture put up to the next
    double picturesPerSecond; // as the idle benchmark's bare program is told to animate
};

class ImageAnimatedGifRateLimit : public ImageAnimatedGifTest, public ::testing::WithParamInterface<RateCase> {};

// The Sleep sheet: 60 frames over two seconds, 30 a second when nothing limits it.
TEST_P(ImageAnimatedGifRateLimit, StepsOverFramesSoTheCycleKeepsItsLengthAndWakesOnlyForAPicture) {
    const RateCase rate = GetParam();
    ImageAnimatedGif* player = MakePlayer("Sleep");
    player->_maxFramesPerSecond = rate.maxFramesPerSecond;
    Play(player);
    // The rate follows from whole steps and so may lie below the limit: at 7 a second the step is
    // 5, which gives 6 pictures a second.
    EXPECT_DOUBLE_EQ(player->GetPicturesPerSecond(60), rate.picturesPerSecond);
    // A sheet frame lasts 2/60 s and a picture stays up for `step` of them: step 3 holds for 0.1
    // s.
    const double hold = rate.step * 2.0 / 60.0;
    EXPECT_NEAR(player->SecondsUntilOwnWork(), hold, kFrame) << "the engine may sleep until the next picture";

    constexpr int kCycles = 2;
    // Rounded up: step 7 needs nine pictures to pass 60, and the ninth shows frame 63 % 60 = 3.
    const int perCycle = (60 + rate.step - 1) / rate.step; // a step that does not divide 60 wraps past 0
    // Each picture is up for its hold rounded up to whole display frames.
    const int framesPerPicture = static_cast<int>(std::ceil(hold / kFrame)) + 1;
    const std::vector<Showing> runs = Record(kCycles * perCycle * framesPerPicture + 5);
    ASSERT_GE(runs.size(), static_cast<std::size_t>(kCycles * perCycle + 1));
    for (int i = 1; i <= kCycles * perCycle; ++i) {
        const Showing& run = runs[static_cast<std::size_t>(i)];
        EXPECT_EQ(run.shown, FrameName("Sleep", (i * rate.step) % 60)) << "picture " << i;
        // The last run is left out, since the recording may end in the middle of it.
        if (i < kCycles * perCycle) {
            // A hold of whole display frames may round up to one more.
            EXPECT_GE(run.frames * kFrame, hold - 1e-9) << "picture " << i;
            EXPECT_LE(run.frames * kFrame, hold + kFrame + 1e-9) << "picture " << i;
        }
    }
    EXPECT_EQ(player->GetCurrentAnimationLoopCounter(), kCycles) << "a cycle still lasts two seconds";
}

INSTANTIATE_TEST_SUITE_P(Rates, ImageAnimatedGifRateLimit,
                         ::testing::Values(RateCase{0, 1, 30}, RateCase{45, 1, 30}, RateCase{20, 2, 15},
                                           RateCase{10, 3, 10}, RateCase{7, 5, 6}, RateCase{4.3f, 7, 30.0 / 7}));

// Rocket has 20 frames of 0.1 s, just under a display frame. The list begins at frame 1 because
// the display frame that delivered the sheet has already moved past frame 0.
TEST_F(ImageAnimatedGifOneFrameEach, ANonLoopingRocketShowsOneCycleThenHidesItsObject) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->_loop = false;
    player->_hideAfterAnimationEnds = true;
    Play(player);

    // Frame 0 went up when the frames came; every display frame then shows the next one, frame 0
    // closes the cycle, and the object hides at the display frame after.
    std::vector<int> expected = Range(1, 19);
    expected.push_back(0);
    // Forty is only an upper bound; the recording ends when the object hides.
    EXPECT_EQ(ShownUntilHidden(40), Sequence("Rocket", expected));
    EXPECT_FALSE(player->gameObject()->activeSelf());
}

TEST_F(ImageAnimatedGifOneFrameEach, StopResetAndStartReplaysAnEndedAnimationFromItsFirstFrame) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->_loop = false;
    Play(player);
    // Thirty display frames are more than the twenty a cycle needs, so the animation has ended.
    headless.AdvanceFrames(30);
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 0)) << "the cycle ended on frame 0 and holds it";
    const std::vector<Showing> held = Record(5);
    EXPECT_EQ(held.size(), 1u) << "nothing moves after the end";

    player->StopAnimation();
    // StartAnimation goes on from the current index, so the rewind is needed to replay from the
    // first frame.
    player->ResetAnimationIndex();
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 0));
    player->StartAnimation();
    // The list starts with frame 0 because ShownUntilHidden notes the picture already up before it
    // advances.
    std::vector<int> expected{0};
    for (int frame : Range(1, 19)) {
        expected.push_back(frame);
    }
    expected.push_back(0);
    // The object stays active, so the limit ends this recording: the picture up now and twenty
    // more.
    EXPECT_EQ(ShownUntilHidden(20), Sequence("Rocket", expected));
    EXPECT_TRUE(player->gameObject()->activeSelf()) << "it does not hide unless asked";
}

TEST_F(ImageAnimatedGifOneFrameEach, TheRestPictureStandsBeforeTheFramesAndAfterTheEnd) {
    auto rest = effects_testing::Frames("Rest", 1).front();
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->_loop = false;
    player->_useCustomSpriteAfterAnimationEnds = true;
    player->_spriteToShowAfterAnimationEnds = rest;
    player->gameObject()->SetActive(true);
    headless.AdvanceFrames(1);
    // Completed without advancing, unlike DeliverFrames, so the recording still catches the
    // picture that stands before the answers run.
    catalogue.CompleteAll();

    std::vector<std::string> expected{"Rest:0"};
    for (const std::string& frame : Sequence("Rocket", Range(1, 19))) {
        expected.push_back(frame);
    }
    expected.push_back(FrameName("Rocket", 0));
    expected.push_back("Rest:0");
    expected.push_back("Rest:0");
    // One picture up now and 22 display frames make the 23 entries: rest, frames 1 to 19, frame 0,
    // and rest twice.
    EXPECT_EQ(ShownUntilHidden(22), expected) << "the first answer shows the rest picture, not frame 0";
}

// Stopping keeps the place in the sheet and resetting goes back to the start. Both put up the rest
// picture if one is set.
TEST_F(ImageAnimatedGifOneFrameEach, StopAndResetShowTheRestPictureWhenThereIsOneAndFrameZeroOtherwise) {
    auto rest = effects_testing::Frames("Rest", 1).front();
    ImageAnimatedGif* player = Play(MakePlayer("Heart-red"));
    headless.AdvanceFrames(5);
    player->ResetAnimationIndex();
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 0));
    // The index names the picture to be shown next, so it is 1 while frame 0 is up.
    EXPECT_EQ(player->GetCurrentAnimationIndex(), 1);
    headless.AdvanceFrames(1);
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 1));

    player->_useCustomSpriteAfterAnimationEnds = true;
    player->_spriteToShowAfterAnimationEnds = rest;
    player->StopAnimation();
    EXPECT_EQ(Shown(*image), "Rest:0");
    EXPECT_FALSE(player->IsAnimationStarted());
    headless.AdvanceFrames(3);
    EXPECT_EQ(Shown(*image), "Rest:0") << "a stopped player stands still";
    player->StartAnimation();
    headless.AdvanceFrames(1);
    // Frame 1 was the last one shown before the stop, so playing goes on with frame 2.
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 2));
    player->ResetAnimationIndex();
    EXPECT_EQ(Shown(*image), "Rest:0");
}

// The delay runs from StartAnimation and not from activation: the half second before it does not
// count. The checks fall at 0.95 s, still waiting, and at 1.05 s, started. A further 0.1 s is
// longer than one picture's 2/56 s, so the image must have moved on.
TEST_F(ImageAnimatedGifTest, ADelayedStartHoldsTheFirstFrameForTheDelay) {
    ImageAnimatedGif* player = MakePlayer("Heart-red");
    player->_startAnimationOnLoad = false;
    player->_animateAfterDelay = true;
    player->_startAnimationDelay = 1.0f;
    Play(player);
    EXPECT_FALSE(player->IsAnimationStarted());
    headless.AdvanceSeconds(0.5);
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 0)) << "not started: nothing moves";

    player->StartAnimation();
    headless.AdvanceSeconds(0.95);
    EXPECT_FALSE(player->IsAnimationStarted());
    EXPECT_EQ(Shown(*image), FrameName("Heart-red", 0));
    headless.AdvanceSeconds(0.1);
    EXPECT_TRUE(player->IsAnimationStarted());
    headless.AdvanceSeconds(0.1);
    EXPECT_NE(Shown(*image), FrameName("Heart-red", 0));
}

// Names must match exactly: another case, a trailing space or an unknown sheet gives -1. An empty
// name means that no sheet is set and gives 0.
TEST(ImageAnimatedGifFrameSize, TheTableOfSheets) {
    const std::vector<std::pair<std::string, std::int32_t>> table{
        {"Gem-stone", 40},  {"Heart-red", 56},       {"Heart-broken", 56}, {"Sleep", 60},
        {"Heart-fire", 30}, {"Sunglasses-face", 63}, {"Collision", 39},    {"See-no-evil-monkey", 58},
        {"Poop", 72},       {"Rocket", 20},          {"Plus-sign", 84},    {"Glowing-star", 53},
        {"heart-red", -1},  {"Heart-red ", -1},      {"Unicorn", -1},      {"", 0},
    };
    for (const auto& [name, frames] : table) {
        EXPECT_EQ(ImageAnimatedGif::GetAnimatedGifFrameSize(name), frames) << '"' << name << '"';
    }
}

TEST_F(ImageAnimatedGifTest, ARandomStartFrameIsAlwaysOneOfTheSheetsFrames) {
    // No sheet at activation; each Init below chooses the sheet and draws a start frame.
    ImageAnimatedGif* player = MakePlayer("");
    player->gameObject()->SetActive(true);
    std::set<std::int32_t> starts;
    for (std::int32_t seed = 0; seed < 400; ++seed) {
        // A fixed seed for every round makes the draws the same in every run.
        engine::Random::InitState(seed);
        player->Init("Rocket", true);
        // The index is one ahead of the picture. For the last frame, 19, it must therefore read
        // 20: had it wrapped to 0, the start would come out as -1.
        const std::int32_t start = player->GetCurrentAnimationIndex() - 1;
        ASSERT_GE(start, 0);
        ASSERT_LT(start, 20);
        starts.insert(start);
    }
    EXPECT_GT(starts.size(), 15u) << "the start frame is really drawn";
    // Answers what the catalogue was asked for, so no request is left waiting when the test ends.
    catalogue.CompleteAll();
}

// The clip lasts 1.5 s, so the cycle takes 1.5 s and neither the sheet's usual two seconds nor the
// custom four.
TEST_F(ImageAnimatedGifTest, WithASoundTheCycleLastsTheSoundAndTheSoundRestartsAtEveryReturnToFrameZero) {
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    zelvoria::GameDataManager::Configure(store, clock);
    zelvoria::GameDataManager::ResetInMemoryState();
    platform::NullAudioDevice device;
    (void)device.AddClip("purr", 1.5f);
    auto* audioObject = engine::GameObject::Create("AudioManager");
    // Inactive while the device and the sound list are filled in, so the manager has both when it
    // is activated.
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<zelvoria::AudioManager>();
    audio->audioDevice = &device;
    zelvoria::Sound purr;
    purr.name = purr.clip = "purr";
    purr.volume = purr.pitch = 1.0f;
    audio->sounds.push_back(purr);
    audioObject->SetActive(true);

    ImageAnimatedGif* player = MakePlayer("Heart-broken");
    player->_playSound = true;
    player->_sound = "purr";
    player->_customAnimationDuration = true; // the sound wins over it
    player->_animationDuration = 4.0f;
    Play(player);
    EXPECT_FLOAT_EQ(player->GetAnimationDuration(), 1.5f);
    // Drops the starts that belong to the activation, so that only those at a return to frame 0
    // are seen below.
    device.ClearStartedClips();

    // Frame by frame: the sound starts exactly when frame 0 comes back, never otherwise.
    int returnsToFrameZero = 0;
    std::string before = Shown(*image);
    std::vector<double> holds;
    int held = 1;
    // Two cycles of 56 pictures, each up for 1.5/56 s rounded up to display frames (17 of them).
    for (int i = 0; i < 2 * 56 * 17 + 10; ++i) {
        headless.AdvanceFrames(1);
        const std::string now = Shown(*image);
        const bool restarted = !device.StartedClips().empty();
        // Cleared on every pass, so `restarted` speaks of this display frame alone.
        device.ClearStartedClips();
        if (now == before) {
            ++held;
            EXPECT_FALSE(restarted) << "frame " << i;
            continue;
        }
        // Noted when the picture changes, so the one still up at the end is never counted.
        holds.push_back(held * kFrame);
        held = 1;
        before = now;
        if (now == FrameName("Heart-broken", 0)) {
            ++returnsToFrameZero;
            EXPECT_TRUE(restarted) << "frame " << i;
        } else {
            EXPECT_FALSE(restarted) << "frame " << i;
        }
    }
    EXPECT_EQ(returnsToFrameZero, 2);
    // The ten display frames beyond two cycles are too few for another picture of 17, so exactly
    // 112 pictures have ended.
    ASSERT_EQ(holds.size(), 2u * 56u);
    for (std::size_t i = 1; i < holds.size(); ++i) { // frame 0 went up when the frames came
        EXPECT_GE(holds[i], 1.5 / 56) << "picture " << i;
        EXPECT_LT(holds[i], 1.5 / 56 + kFrame) << "picture " << i;
    }
    // The manager's state is static and would otherwise be carried into the next test.
    zelvoria::GameDataManager::ResetInMemoryState();
}

} // namespace
