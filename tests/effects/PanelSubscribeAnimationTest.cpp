/*
 * Follows the pop-up through its life: scaled to zero at first activation, waiting for the clip to
 * be prepared, grown back half a second after playback starts, and hidden when the clip is over.
 * Make builds the scene, then a test calls PlayAnimation, marks the scripted player as prepared
 * and counts frames of 0.1 s against the scale, the holder and the play count. The audio manager
 * is there so that changes of the volume scale can be read from a real source.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "effects/PanelSubscribeAnimation.h"
#include "engine/Engine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/video/ScriptedVideoPlayer.h"

using zelvoria::AudioManager;
using zelvoria::PanelSubscribeAnimation;

namespace {

// The celebration pop-up: a panel with the animation, the clip's holder under it with a scripted
// player, and an audio manager with one effect of volume 0.8 on the silent device. Frames of
// 0.1 s.
class PanelSubscribeAnimationTest : public ::testing::Test {
protected:
    PanelSubscribeAnimationTest() {
        // GameDataManager is configured through static calls, so its state would carry over from
        // one test to the next without the reset. The members passed in already exist when this
        // body runs.
        zelvoria::GameDataManager::Configure(store, clock);
        zelvoria::GameDataManager::ResetInMemoryState();
        device.AddClip("tick", 1.0f);
    }

    PanelSubscribeAnimation* Make(bool scaleDown, bool withHolder = true) {
        PanelSubscribeAnimation* made = nullptr;
        headless.LoadScene([&] {
            auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            zelvoria::Sound tick;
            tick.name = tick.clip = "tick";
            tick.volume = 0.8f;
            audio->sounds.push_back(tick);
            audio->audioDevice = &device;
            auto* object = engine::GameObject::Create("PopUp");
            // A scale other than 1 tells a panel that returns to its own size from one that is
            // simply set to 1.
            object->transform()->localScale = {1.5f, 1.5f, 1};
            made = object->AddComponent<PanelSubscribeAnimation>();
            made->scaleDownAllVolumes = scaleDown;
            if (withHolder) {
                holder = engine::GameObject::Create("Clip", object);
                video = holder->AddComponent<platform::ScriptedVideoPlayer>();
                video->SetLength(3.0);
                // Still in time: the component first activates in the first frame after the scene
                // is built.
                made->_videoPlayerHolder = holder;
            }
        });
        return made;
    }

    // Reads the volume at the source, where the scale has been applied: 0.8 scaled by 0.5 gives
    // 0.4. Needs the manager's instance and sources to be set up, so the tests run a frame before
    // calling it.
    [[nodiscard]] float TickVolume() const { return AudioManager::instance->sounds[0].source->Volume(); }
    [[nodiscard]] engine::Vector3 Scale(const PanelSubscribeAnimation* panel) const {
        return panel->transform()->localScale;
    }

    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    // Declared before the engine and therefore destroyed after it, since the audio manager holds a
    // pointer to this device.
    platform::NullAudioDevice device;
    platform::HeadlessEngine headless{540, 960, 0.1};
    engine::GameObject* holder = nullptr;
    platform::ScriptedVideoPlayer* video = nullptr;
};

TEST_F(PanelSubscribeAnimationTest, HiddenUntilPlayedThenUpFromHalfASecondAfterPlaybackUntilTheClipEnds) {
    PanelSubscribeAnimation* panel = Make(false);
    headless.AdvanceFrames(1); // first activation
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
    EXPECT_FALSE(holder->activeSelf());

    panel->PlayAnimation();
    EXPECT_TRUE(holder->activeSelf());
    // Checked before a frame runs: PlayAnimation itself shows the holder and asks for the clip to
    // be prepared.
    EXPECT_EQ(video->PrepareCount(), 1);
    headless.AdvanceFrames(5);
    EXPECT_EQ(video->PlayCount(), 0) << "nothing plays before the clip is prepared";

    video->SetPrepared(true);
    headless.AdvanceFrames(1); // playback starts at t = 0.7
    EXPECT_EQ(video->PlayCount(), 1);
    EXPECT_FALSE(panel->animationWillPlay);
    // Four frames are 0.4 s after playback, one short of the half second.
    headless.AdvanceFrames(4);
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
    headless.AdvanceFrames(1); // 0.5 s after playback
    EXPECT_FLOAT_EQ(Scale(panel).x, 1.5f) << "back to its own scale";
    // 5 + 25 frames of 0.1 s make up the 3.0 s given to SetLength.
    headless.AdvanceFrames(25); // 3.0 s after playback: the clip's length
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(video->PlayCount(), 1) << "played once";
}

TEST_F(PanelSubscribeAnimationTest, TheClipsLengthIsDividedByThePlaybackSpeed) {
    PanelSubscribeAnimation* panel = Make(false);
    video->playbackSpeed = 2;
    headless.AdvanceFrames(1);
    panel->PlayAnimation();
    video->SetPrepared(true);
    headless.AdvanceFrames(1);
    // At speed 2 the 3.0 s clip lasts 1.5 s, or 15 frames from the start of playback. After 14 the
    // panel must still be up.
    headless.AdvanceFrames(14);
    EXPECT_FLOAT_EQ(Scale(panel).x, 1.5f);
    headless.AdvanceFrames(1); // 1.5 s
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
}

TEST_F(PanelSubscribeAnimationTest, VolumesGoToHalfWhileUpAndBackToOneWhenHiddenTheFirstHideIncluded) {
    PanelSubscribeAnimation* panel = Make(true);
    AudioManager::ScaleAllVolumes(0.25f); // whatever was set before
    headless.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(TickVolume(), 0.8f) << "the first hide, at first activation, scales back to 1";

    panel->PlayAnimation();
    video->SetPrepared(true);
    headless.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(TickVolume(), 0.8f);
    headless.AdvanceFrames(5);
    EXPECT_FLOAT_EQ(TickVolume(), 0.8f * 0.5f) << "grown in";
    headless.AdvanceFrames(25);
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
    EXPECT_FLOAT_EQ(TickVolume(), 0.8f) << "hidden";
}

TEST_F(PanelSubscribeAnimationTest, WithoutScaleDownTheVolumesAreLeftAlone) {
    PanelSubscribeAnimation* panel = Make(false);
    AudioManager::ScaleAllVolumes(0.25f);
    headless.AdvanceFrames(1);
    panel->PlayAnimation();
    video->SetPrepared(true);
    // Playback starts in the first of these frames and the panel grows in five later, so both the
    // first hide and the growth are behind when the volume is read.
    headless.AdvanceFrames(10);
    EXPECT_FLOAT_EQ(TickVolume(), 0.8f * 0.25f);
}

TEST_F(PanelSubscribeAnimationTest, WithoutAHolderPlayAnimationDoesNothing) {
    engine::LogCapture capture;
    PanelSubscribeAnimation* panel = Make(false, false);
    headless.AdvanceFrames(1);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "PanelSubscribeAnimation on 'PopUp' has no video player holder"));
    // `video` and `holder` are null in this test. The scale of 0 below comes from the first hide,
    // which happens without a holder too.
    panel->PlayAnimation();
    headless.AdvanceFrames(10);
    EXPECT_FALSE(panel->animationWillPlay);
    EXPECT_FLOAT_EQ(Scale(panel).x, 0);
}

} // namespace
