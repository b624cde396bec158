/*
 * Checks the silent audio device, whose sources keep state and position but are moved on only by
 * the test. Sources come from CreateSource, clips from AddClip or LoadClip, and Advance moves the
 * device clock and with it the play head of the playing sources. Nothing depends on real time, so
 * positions can be worked out beforehand from clip length, pitch and the seconds advanced. Most
 * tests set up a source with one clip, change its state, advance, and read back state and time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/TestSounds.h"

using platform::AudioSourceState;
using platform::IAudioSource;
using platform::NullAudioDevice;

namespace {

class NullAudioDeviceTest : public ::testing::Test {
protected:
    // Adds a clip of the given length in seconds to the device and returns a stopped source that
    // has it set. The caller owns the source.
    std::unique_ptr<IAudioSource> SourceOf(const std::string& clipName, float length) {
        auto source = device.CreateSource();
        source->SetClip(device.AddClip(clipName, length));
        return source;
    }

    // Declared in the fixture, so it outlives the sources the tests hold as local variables.
    NullAudioDevice device;
};

TEST_F(NullAudioDeviceTest, NewSourceHasNeutralSettings) {
    auto source = device.CreateSource();
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
    EXPECT_FALSE(source->IsLooping());
    EXPECT_FALSE(source->IsMuted());
    EXPECT_EQ(source->State(), AudioSourceState::Stopped);
    // Play without a clip is allowed and leaves the source not playing.
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "a source without a clip has nothing to play";
}

TEST_F(NullAudioDeviceTest, PlayHeadMovesOnlyWithTheDeviceClock) {
    auto source = SourceOf("Tick", 2.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    device.Advance(0.5f);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    EXPECT_DOUBLE_EQ(device.Clock(), 0.5);
}

TEST_F(NullAudioDeviceTest, NonLoopingSourceStopsAndRewindsAtTheClipsEnd) {
    auto source = SourceOf("Tick", 1.0f);
    source->Play();
    device.Advance(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.9 + 0.2 = 1.1 seconds runs past the clip's 1.0. The 0.1 left over is dropped, and the time
    // reads 0 again instead of staying at the end.
    device.Advance(0.2f);
    EXPECT_EQ(source->State(), AudioSourceState::Stopped);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(NullAudioDeviceTest, LoopingSourceWrapsAroundTheClip) {
    auto source = SourceOf("Music", 2.0f);
    source->SetLoop(true);
    source->Play();
    // One step may cover several rounds of the clip: 5.5 seconds are two full rounds of 2.0 plus
    // 1.5, which is where the head must be.
    device.Advance(5.5f);
    EXPECT_TRUE(source->IsPlaying());
    // Compared with a tolerance, since wrapping the time may cost a little float precision.
    EXPECT_NEAR(source->Time(), 1.5f, 1e-5f);
}

TEST_F(NullAudioDeviceTest, PitchScalesHowFastThePlayHeadMoves) {
    auto source = SourceOf("Tick", 4.0f);
    source->SetPitch(2.0f);
    source->Play();
    device.Advance(1.0f);
    // One second of device time at pitch 2 moves the head by 2 seconds, still well inside the
    // 4-second clip.
    EXPECT_FLOAT_EQ(source->Time(), 2.0f);
}

TEST_F(NullAudioDeviceTest, PausedSourceKeepsItsPlaceUntilResumed) {
    auto source = SourceOf("Tick", 3.0f);
    source->Play();
    device.Advance(1.0f);
    source->Pause();
    EXPECT_EQ(source->State(), AudioSourceState::Paused);
    EXPECT_FALSE(source->IsPlaying());
    // This second passes on the device clock only; the paused head stays at 1.0, and the 0.5 after
    // Resume brings it to 1.5.
    device.Advance(1.0f);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    source->Resume();
    device.Advance(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.5f);
}

TEST_F(NullAudioDeviceTest, PauseAndResumeAreIgnoredInTheWrongState) {
    auto source = SourceOf("Tick", 3.0f);
    source->Resume();
    EXPECT_EQ(source->State(), AudioSourceState::Stopped) << "resume does not start a stopped source";
    source->Pause();
    EXPECT_EQ(source->State(), AudioSourceState::Stopped) << "pause does not act on a stopped source";
    source->Play();
    // Resume on a source that already plays changes nothing either.
    source->Resume();
    EXPECT_EQ(source->State(), AudioSourceState::Playing);
}

TEST_F(NullAudioDeviceTest, PlayOnAPlayingSourceRestartsItAndCountsAsAStart) {
    auto source = SourceOf("Tick", 3.0f);
    source->Play();
    device.Advance(1.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->Pause();
    source->Play(); // carries on from the pause: not a new start
    // Three Play calls but two entries: the first start and the restart at 1.0 count, the one that
    // ended the pause does not.
    EXPECT_EQ(device.StartedClips(), (std::vector<std::string>{"Tick", "Tick"}));
    device.ClearStartedClips();
    EXPECT_TRUE(device.StartedClips().empty());
}

TEST_F(NullAudioDeviceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    auto source = SourceOf("Tick", 3.0f);
    source->SetTime(1.25f);
    EXPECT_FLOAT_EQ(source->Time(), 1.25f);
    source->Play();
    // The head starts from the 1.25 set while stopped, so a quarter of a second later it is at
    // 1.5. Stop then rewinds to 0 and does not go back to 1.25.
    device.Advance(0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 1.5f);
    source->Stop();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(NullAudioDeviceTest, TimeIsKeptWithinTheClip) {
    auto source = SourceOf("Tick", 3.0f);
    source->SetTime(-1.0f);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    // A time beyond the clip is held at its length, 3.0; it does not wrap around, and a negative
    // one becomes 0.
    source->SetTime(10.0f);
    EXPECT_FLOAT_EQ(source->Time(), 3.0f);
}

TEST_F(NullAudioDeviceTest, MuteKeepsVolumeAndPlaying) {
    auto source = SourceOf("Music", 3.0f);
    source->SetVolume(0.4f);
    source->Play();
    source->SetMute(true);
    device.Advance(1.0f);
    EXPECT_TRUE(source->IsMuted());
    EXPECT_TRUE(source->IsPlaying());
    // Volume reports the value that was set, not the silence that is heard, so unmuting needs no
    // stored copy by the caller.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
}

TEST_F(NullAudioDeviceTest, ChangingTheClipStopsAndRewinds) {
    auto source = SourceOf("Tick", 3.0f);
    source->Play();
    device.Advance(1.0f);
    // The new clip is set without a Stop before it; the source must stop and rewind on its own, or
    // it would go on at 1.0 second in a different sound.
    source->SetClip(device.AddClip("Tock", 2.0f));
    EXPECT_EQ(source->State(), AudioSourceState::Stopped);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(source->Clip()->Name(), "Tock");
}

TEST_F(NullAudioDeviceTest, ClipsAreFoundByExactName) {
    device.AddClip("Tick", 1.0f);
    ASSERT_NE(device.FindClip("Tick"), nullptr);
    EXPECT_FLOAT_EQ(device.FindClip("Tick")->Length(), 1.0f);
    // Lower case does not match: names are compared with case.
    EXPECT_EQ(device.FindClip("tick"), nullptr);
    EXPECT_EQ(device.FindClip("Tock"), nullptr);
}

TEST(NullAudioDevice, LoadedClipHasTheFilesTrueLength) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "beep.wav";
    ASSERT_TRUE(test_sounds::WriteTone(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 6000));
    NullAudioDevice device;
    const auto clip = device.LoadClip("beep", file);
    ASSERT_NE(clip, nullptr);
    // 6000 frames at 8000 per second are 0.75 seconds, so the length is taken from the file
    // itself.
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_EQ(device.FindClip("beep"), clip);
}

TEST(NullAudioDevice, SourcesAndDeviceMayBeDroppedInEitherOrder) {
    auto device = std::make_unique<NullAudioDevice>();
    auto first = device->CreateSource();
    {
        auto second = device->CreateSource();
        // The device counts living sources; when second goes out of scope the count falls to 1
        // without any call on the device.
        EXPECT_EQ(device->SourceCount(), 2u);
    }
    EXPECT_EQ(device->SourceCount(), 1u);
    first->SetClip(device->AddClip("Tick", 1.0f));
    // From here on first has no device behind it. It must still keep its clip and state, so that
    // owners need not agree on an order of destruction.
    device.reset();
    first->Play();
    EXPECT_TRUE(first->IsPlaying());
}

} // namespace
