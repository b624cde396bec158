/*
 * Plays a small generated clip through ClipVideoPlayer inside a headless engine and checks which
 * clip frame is shown after each amount of game time. The fixture writes the clip and puts an
 * Image and the player on one object. A test then asks for Prepare or Play, lets WaitForReport run
 * main-thread turns until the state leaves Preparing, and steps time with AdvanceFrames. The game
 * clock's frame duration is shared state: a test that changes it decides how much clip time the
 * next frames carry. Results are read twice, as a frame number from the player and as a grey level
 * from the image, so a right number over a wrong picture also fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestClips.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/video/ClipVideoPlayer.h"
#include "support/TempFolder.h"

using namespace video_testing;
using platform::ClipVideoPlayer;

namespace {

// A player on an object with an image, over a 20-frame clip of 10 frames a second. Frames of
// 0.05 s: two game frames to a clip frame.
class ClipVideoPlayerTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the folder, the path and the
    // engine already exist when the clip is written and the object is created.
    ClipVideoPlayerTest() {
        WriteClip(clipPath, 20);
        auto* object = engine::GameObject::Create("Clip");
        image = object->AddComponent<engine::Image>();
        player = object->AddComponent<ClipVideoPlayer>();
        player->url = clipPath;
    }

    // Frames until the preparation has reported, one way or the other.
    void WaitForReport() {
        // The limit is wall time, because the game clock stands still in this loop. If the
        // preparation hangs, the loop ends with the state still Preparing and the checks after the
        // call fail instead of the test run blocking.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (player->GetState() == ClipVideoPlayer::State::Preparing && std::chrono::steady_clock::now() < deadline) {
            // The sleep gives the preparation real time to get on; the frame advanced below gives
            // the report a main-thread turn to arrive on.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // With Play requested before the clip is ready, playback begins inside this loop.
            // Frames of zero length keep it on frame 0 however many turns the wait takes, so tests
            // can count their frames from here.
            headless.clock().SetFrameDuration(0); // the game clock stays put while we wait
            headless.AdvanceFrames(1);
            // Puts back the fixture's usual duration, not the one set before the call, so a test
            // that wants another duration must set it after waiting.
            headless.clock().SetFrameDuration(0.05);
        }
    }

    // The grey level of the image's picture, or -1 without one.
    [[nodiscard]] int ShownGrey() const { return image->sprite ? ChannelAt(image->sprite->rgba, 10, 10, 0) : -1; }

    // The order of these members matters: clipPath is built from folder, and destruction runs in
    // reverse, so the engine goes before the folder that holds its clip.
    testing_support::TempFolder folder;
    std::filesystem::path clipPath = folder.Path() / "clip.mp4";
    platform::HeadlessEngine headless{540, 960, 0.05};
    engine::Image* image = nullptr;
    ClipVideoPlayer* player = nullptr;
};

TEST_F(ClipVideoPlayerTest, PreparingReportsOnALaterMainThreadTurnWithTheClipsFramesAndLength) {
    // No frame is advanced between this call and the next checks, so a report delivered from
    // inside Prepare would show up there as prepared.
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared()) << "never inside Prepare";
    EXPECT_DOUBLE_EQ(player->GetLength(), 0);
    WaitForReport();
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->GetFrameCount(), 20);
    EXPECT_DOUBLE_EQ(player->GetFrameRate(), 10);
    // 20 frames at 10 a second make 2.0 s.
    EXPECT_DOUBLE_EQ(player->GetLength(), 2.0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(image->sprite, nullptr) << "nothing shown before Play";
}

TEST_F(ClipVideoPlayerTest, FramesFollowTheGameClockExactly) {
    player->Prepare();
    WaitForReport();
    ASSERT_TRUE(player->IsPrepared());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetShownFrame(), 0) << "the first frame at once";
    // Neighbouring frames lie 10 grey levels apart, so a tolerance of 4 absorbs the codec's loss
    // and still tells frame 0 (20) from frame 1 (30).
    EXPECT_NEAR(ShownGrey(), GreyOf(0), 4);
    // Integer division gives the expected frame: after 7 game frames 0.35 s have passed and 7 / 2
    // = 3 is shown; after 30 it is frame 15.
    for (int frame = 1; frame <= 30; ++frame) {
        headless.AdvanceFrames(1);
        ASSERT_EQ(player->GetShownFrame(), frame / 2) << "after " << frame << " frames of 0.05 s";
        ASSERT_NEAR(ShownGrey(), GreyOf(frame / 2), 4) << "frame " << frame / 2 << "'s picture";
    }
    // One picture for the whole clip: its id stays, its revision moves on.
    const std::uint64_t id = image->sprite->id;
    const std::uint64_t revision = image->sprite->revision;
    // Two game frames carry 0.1 s, which moves the clip from frame 15 to 16, so a new picture must
    // have been written into the same sprite.
    headless.AdvanceFrames(2);
    EXPECT_EQ(image->sprite->id, id);
    EXPECT_GT(image->sprite->revision, revision);
}

TEST_F(ClipVideoPlayerTest, AGameThatRunsNoTimeHoldsTheClipAndPauseHoldsItToo) {
    player->Prepare();
    WaitForReport();
    player->Play();
    headless.AdvanceFrames(6);
    ASSERT_EQ(player->GetShownFrame(), 3);
    // The game stands still (no frame time passes), whatever the wall clock does.
    headless.clock().SetFrameDuration(0);
    // On the wall clock 300 ms would be three clip frames, so a player that followed real time
    // would show frame 6 or later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    headless.AdvanceFrames(10);
    EXPECT_EQ(player->GetShownFrame(), 3);
    headless.clock().SetFrameDuration(0.05);
    player->Pause();
    headless.AdvanceFrames(10);
    EXPECT_EQ(player->GetShownFrame(), 3);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    // Time spent paused must not be caught up: 0.3 s before the pause and 0.1 s now make 0.4 s,
    // frame 4.
    headless.AdvanceFrames(2);
    EXPECT_EQ(player->GetShownFrame(), 4) << "goes on from where it was";
}

// The clip runs on the game's seconds, not on its frames: frames of uneven length, fast and slow
// playback alike, show frame N once N / 10 / speed seconds of game time have passed since Play.
TEST_F(ClipVideoPlayerTest, UnevenFramesAdvanceTheClipByTheGameTimeTheyCarry) {
    struct Step {
        double frameSeconds;
        double speed;
        double clipSeconds; // played when the step has run
        int shownFrame;
    };
    // Each clip time is the one before plus frameSeconds * speed: 0.654 + 0.12 * 0.5 = 0.714,
    // frame 7. A change of speed must affect only the time from then on. Every sum stays at least
    // 0.001 s away from a frame boundary, ten times the tolerance used below, so rounding cannot
    // decide which frame is expected.
    const Step steps[] = {
        {0.013, 1.0, 0.013, 0}, {0.09, 1.0, 0.103, 1},  {0.2, 1.0, 0.303, 3},    {0.001, 1.0, 0.304, 3},
        {0.35, 1.0, 0.654, 6},  {0.12, 0.5, 0.714, 7},  {0.12, 0.5, 0.774, 7},   {0.04, 2.5, 0.874, 8},
        {0.0, 2.5, 0.874, 8},   {0.22, 2.5, 1.424, 14}, {0.017, 1.0, 1.441, 14}, {0.06, 1.0, 1.501, 15},
    };
    player->Prepare();
    WaitForReport();
    ASSERT_TRUE(player->IsPrepared());
    player->Play();
    for (const Step& step : steps) {
        // Set before the frame is advanced, so the whole of this frame counts at the step's speed.
        player->playbackSpeed = static_cast<float>(step.speed);
        headless.clock().SetFrameDuration(step.frameSeconds);
        headless.AdvanceFrames(1);
        ASSERT_NEAR(player->GetClipTime(), step.clipSeconds, 1e-4)
            << "a frame of " << step.frameSeconds << " s at speed " << step.speed;
        ASSERT_EQ(player->GetShownFrame(), step.shownFrame) << "at " << step.clipSeconds << " s of the clip";
        ASSERT_NEAR(ShownGrey(), GreyOf(step.shownFrame), 4);
    }
}

TEST_F(ClipVideoPlayerTest, PlaybackSpeedScalesTheClipsTime) {
    player->playbackSpeed = 2;
    player->Prepare();
    WaitForReport();
    player->Play();
    // 5 frames of 0.05 s at double speed make 0.5 s of the clip, frame 5 rather than 2.
    headless.AdvanceFrames(5);
    EXPECT_EQ(player->GetShownFrame(), 5);
}

TEST_F(ClipVideoPlayerTest, ALoopingClipStartsOverAndAnotherStopsOnItsLastFrame) {
    for (const bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        // Both passes share one player, so each begins by dropping what the last one prepared; on
        // the first pass there is nothing to drop yet.
        player->Stop();
        player->isLooping = looping;
        player->Play(); // prepares first, then plays
        WaitForReport();
        ASSERT_TRUE(player->IsPlaying());
        // 39 frames make 1.95 s, still inside frame 19, the last one. The single frame after it
        // reaches the end, where the two modes part.
        headless.AdvanceFrames(39);
        EXPECT_EQ(player->GetShownFrame(), 19);
        headless.AdvanceFrames(1); // 2.0 s: the clip's length
        if (looping) {
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_EQ(player->GetShownFrame(), 0);
            EXPECT_NEAR(ShownGrey(), GreyOf(0), 4);
            // 0.35 s into the second pass is frame 3, the same as in the first pass.
            headless.AdvanceFrames(7);
            EXPECT_EQ(player->GetShownFrame(), 3) << "the second pass keeps the pace";
        } else {
            EXPECT_FALSE(player->IsPlaying());
            EXPECT_EQ(player->GetShownFrame(), 19);
            headless.AdvanceFrames(5);
            EXPECT_EQ(player->GetShownFrame(), 19);
        }
    }
}

TEST_F(ClipVideoPlayerTest, StopLetsGoOfTheClipKeepsThePictureAndCanPrepareAgain) {
    player->Play();
    WaitForReport();
    // 8 frames make 0.4 s, so frame 4 with grey level 60 is the picture that has to outlive Stop.
    headless.AdvanceFrames(8);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->GetLength(), 0);
    EXPECT_NEAR(ShownGrey(), GreyOf(4), 4) << "the last picture stays";
    headless.AdvanceFrames(5);
    EXPECT_NEAR(ShownGrey(), GreyOf(4), 4);
    player->Play();
    WaitForReport();
    EXPECT_EQ(player->GetShownFrame(), 0) << "from the start again";
}

TEST_F(ClipVideoPlayerTest, HidingThePlayersObjectStopsIt) {
    player->Play();
    WaitForReport();
    headless.AdvanceFrames(4);
    // Hiding does more than pause: the prepared clip is given up as well, as after Stop.
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsPrepared());
}

TEST_F(ClipVideoPlayerTest, StoppingWhilePreparingDropsTheReport) {
    player->Prepare();
    player->Stop();
    // Leaves real time for a preparation already under way to finish, so that a late report would
    // have its chance to arrive in the frames below and wrongly change the state.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    headless.AdvanceFrames(3);
    EXPECT_EQ(player->GetState(), ClipVideoPlayer::State::Idle);
    EXPECT_FALSE(player->IsPrepared());
}

TEST_F(ClipVideoPlayerTest, ABadClipGivesOneErrorLineNamingTheFileAndNeverPrepares) {
    // The fixture's good clip is the source of the truncated case, which keeps its first two
    // thirds.
    const std::vector<std::uint8_t> whole = ReadBytes(clipPath);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes; // none: the file is missing
        bool missing = false;
    };
    const std::string text = "GIF89a but not really";
    const std::vector<Case> cases = {
        {"missing", {}, true},
        {"truncated",
         std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 2 / 3))},
        {"garbage", std::vector<std::uint8_t>(text.begin(), text.end())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.Path() / (std::string(c.name) + ".mp4");
        if (!c.missing) {
            WriteBytes(path, c.bytes);
        }
        auto* object = engine::GameObject::Create(c.name);
        auto* picture = object->AddComponent<engine::Image>();
        auto* bad = object->AddComponent<ClipVideoPlayer>();
        bad->url = path;
        // Created anew for each case and before Play, so the counts below hold this case's lines
        // alone.
        engine::LogCapture capture;
        bad->Play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (bad->GetState() == ClipVideoPlayer::State::Preparing && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            headless.AdvanceFrames(1);
        }
        EXPECT_EQ(bad->GetState(), ClipVideoPlayer::State::Failed);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(capture.Lines()[0].text.find(path.string()), std::string::npos) << capture.Lines()[0].text;
        // Asked again, it stays quiet and never reports prepared; the game goes on.
        bad->Prepare();
        bad->Play();
        // Gives a second error line or a late report 20 turns to appear before the checks.
        headless.AdvanceFrames(20);
        EXPECT_FALSE(bad->IsPrepared());
        EXPECT_FALSE(bad->IsPlaying());
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(picture->sprite, nullptr);
    }
}

TEST_F(ClipVideoPlayerTest, DestroyingThePlayerWhilePreparingDropsItsReport) {
    engine::LogCapture capture;
    player->Prepare();
    // Takes the player with its object, so the pointer must not be used below. The checks look at
    // the main thread's queue and the log instead.
    engine::DestroyImmediate(player->gameObject());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    headless.AdvanceFrames(3); // the report arrives and finds nobody
    // An empty queue shows that the report was taken off and dropped, not left waiting.
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
