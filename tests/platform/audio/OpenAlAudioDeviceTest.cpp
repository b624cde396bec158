/*
 * Tests the OpenAL audio device with real sources on a driver that needs no sound card. Loading a
 * clip reads just its length. The samples are decoded in the background once a source plays the
 * clip, and the source keeps what it was asked for in the meantime. Many tests therefore ask for
 * something first, call Advance until the decode is done, and then check the state. The death
 * tests at the end each run in a fresh process, because OpenAL Soft picks its driver once per
 * process.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/OpenAlClip.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/TestSounds.h"

using platform::AudioSourceState;
using platform::OpenAlAudioDevice;
using platform::OpenAlClip;

namespace {

// libsndfile formats combine a container and a sample encoding in one value, here WAV with 16-bit
// PCM.
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// The ordinary tests run on OpenAL Soft's null driver: real OpenAL sources, no sound card. It has to
// be chosen before the first OpenAL call of the process.
class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 1 replaces a value already set in the environment, so a developer's own choice
        // of driver does not reach these tests.
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = OpenAlAudioDevice::Open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // `device` without checking it.
        ASSERT_NE(device, nullptr) << "OpenAL Soft's null driver did not open";
    }

    // The clip's length is frames divided by sample rate, so 8000 * 30 frames at 8000 make 30
    // seconds. Tests choose the length to fit the time they need.
    std::filesystem::path WriteWav(const std::string& name, int sampleRate, long frames, int channels = 1) {
        const auto file = folder.Path() / name;
        EXPECT_TRUE(test_sounds::WriteTone(file, kWav16, channels, sampleRate, frames));
        return file;
    }

    // Declared before `device` and so destroyed after it: the folder object outlasts a decode that
    // the device may still be running.
    testing_support::TempFolder folder;
    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlAudioDeviceTest, OpensOnTheNullDriver) {
    EXPECT_NE(device->Describe().find("OpenAL"), std::string::npos) << device->Describe();
    // The description has to name the driver as well, which confirms that the choice made in SetUp
    // took effect.
    EXPECT_NE(device->Describe().find("null"), std::string::npos) << device->Describe();
}

TEST_F(OpenAlAudioDeviceTest, LoadedClipsReportTheirTrueLength) {
    // 33075 frames at 22050 per second make 1.5 seconds.
    const auto wav = device->LoadClip("tick", WriteWav("tick.wav", 22050, 33075));
    ASSERT_NE(wav, nullptr);
    EXPECT_FLOAT_EQ(wav->Length(), 1.5f);
    EXPECT_EQ(wav->Name(), "tick");
    // The device keeps the clip under its name and returns the same object, not a second load.
    EXPECT_EQ(device->FindClip("tick"), wav);

    const auto oggFile = folder.Path() / "music.ogg";
    // Frames count once for both channels: 88200 stereo frames at 44100 are 2 seconds, not 1.
    // Vorbis is covered because its length has to be found differently from that of plain PCM.
    ASSERT_TRUE(test_sounds::WriteTone(oggFile, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 88200));
    const auto ogg = device->LoadClip("music", oggFile);
    ASSERT_NE(ogg, nullptr);
    EXPECT_FLOAT_EQ(ogg->Length(), 2.0f);
}

TEST_F(OpenAlAudioDeviceTest, PlaysAndStops) {
    auto source = device->CreateSource();
    source->SetClip(device->LoadClip("tick", WriteWav("tick.wav", 8000, 16000)));
    source->SetLoop(true); // keeps it sounding however slowly this test runs
    EXPECT_EQ(source->State(), AudioSourceState::Stopped);
    source->Play();
    // Playing is reported directly after Play, whether or not the samples have been decoded by
    // then.
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_EQ(source->State(), AudioSourceState::Stopped);
    // Stop also rewinds, so the next Play would start from the beginning.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(OpenAlAudioDeviceTest, PauseHoldsAPositionThatCanBeSetAndResumed) {
    auto source = device->CreateSource();
    // Thirty seconds, so the clip cannot reach its end while the test runs.
    source->SetClip(device->LoadClip("long", WriteWav("long.wav", 8000, 8000 * 30)));
    source->Play();
    source->Pause();
    EXPECT_EQ(source->State(), AudioSourceState::Paused);
    source->SetTime(12.5f);
    // A paused source does not move, so the position can be compared closely, with a millisecond
    // of tolerance.
    EXPECT_NEAR(source->Time(), 12.5f, 1e-3f);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    // After Resume the position moves on, so there is just a lower bound to check.
    EXPECT_GE(source->Time(), 12.5f - 1e-3f);
}

TEST_F(OpenAlAudioDeviceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    auto source = device->CreateSource();
    source->SetClip(device->LoadClip("long", WriteWav("long.wav", 8000, 8000 * 30)));
    source->SetTime(20.0f);
    EXPECT_FLOAT_EQ(source->Time(), 20.0f) << "a stopped source reports the position it will start at";
    source->Play();
    // Pausing holds the position for the two checks below. Some time may have passed since Play,
    // so it is expected between 20 and the clip's 30 seconds.
    source->Pause();
    EXPECT_GE(source->Time(), 20.0f - 1e-3f);
    EXPECT_LT(source->Time(), 30.0f);
}

TEST_F(OpenAlAudioDeviceTest, SettingsReadBackAndMuteKeepsTheVolume) {
    auto source = device->CreateSource();
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetMute(true);
    // The volume reads back as 0.3 although the source is muted, so unmuting does not need the
    // caller to remember it.
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->IsLooping());
    EXPECT_TRUE(source->IsMuted());
}

TEST_F(OpenAlAudioDeviceTest, BadFilesAndForeignClipsPlayNothing) {
    engine::LogCapture capture;
    EXPECT_EQ(device->LoadClip("missing", folder.Path() / "missing.wav"), nullptr);
    // A failed load must not leave an entry behind under the name.
    EXPECT_EQ(device->FindClip("missing"), nullptr);

    // Its clips are real clip objects but hold nothing that OpenAL can play, which is the case the
    // warning is about.
    platform::NullAudioDevice other;
    auto source = device->CreateSource();
    source->SetClip(other.AddClip("elsewhere", 1.0f));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Sound elsewhere was not loaded by this audio device"));
}

TEST_F(OpenAlAudioDeviceTest, SourcesAndClipsMayOutliveTheDevice) {
    auto source = device->CreateSource();
    source->SetClip(device->LoadClip("tick", WriteWav("tick.wav", 8000, 8000)));
    source->SetLoop(true);
    // The source and its clip are still held here. Play has to work after this, so they must keep
    // alive what they need of the device.
    device.reset();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

// Tests hold clips through the general interface, while the decoding state exists on OpenAlClip
// alone. A null pointer or another kind of clip makes the cast yield null, and the exception then
// fails the test instead of a bad pointer being used.
const OpenAlClip& AsOpenAl(const platform::AudioClipPtr& clip) {
    const auto* openAl = dynamic_cast<const OpenAlClip*>(clip.get());
    if (openAl == nullptr) {
        throw std::logic_error("not a clip of the OpenAL device");
    }
    return *openAl;
}

// Frames of the device until `done` holds; the bound only ends a broken run.
template <typename Done>
bool AdvanceUntil(OpenAlAudioDevice& device, Done done) {
    // The condition is checked before the first frame, so a state already reached costs no
    // Advance. The steady clock keeps the limit unaffected by changes of the system time.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUpAt) {
            return false;
        }
        // Each round plays one frame of about 1/60 second, then sleeps briefly so that the
        // background decode gets time to run.
        device.Advance(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST_F(OpenAlAudioDeviceTest, LoadingAClipDecodesNothingAndOnlyAPlayedClipIsDecoded) {
    const auto played = device->LoadClip("played", WriteWav("played.wav", 8000, 8000 * 4));
    const auto unplayed = device->LoadClip("unplayed", WriteWav("unplayed.wav", 8000, 8000 * 4));
    ASSERT_NE(played, nullptr);
    ASSERT_NE(unplayed, nullptr);
    // Checked right after loading, before any source has played, so a decode started by LoadClip
    // itself would be noticed.
    EXPECT_FALSE(AsOpenAl(played).IsDecoded());
    EXPECT_FALSE(AsOpenAl(unplayed).IsDecoded());
    EXPECT_FLOAT_EQ(unplayed->Length(), 4.0f) << "the length comes from the header alone";

    auto source = device->CreateSource();
    // Has its clip set but is not played. This separates the two possible triggers: setting a clip
    // must not start a decode, playing it must.
    auto idle = device->CreateSource();
    source->SetClip(played);
    idle->SetClip(unplayed);
    source->Play();
    ASSERT_TRUE(AdvanceUntil(*device, [&] { return AsOpenAl(played).IsDecoded(); }));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(AsOpenAl(unplayed).IsDecoded()) << "a clip set on a source but never played stays undecoded";
}

// What a source asked for while its clip was still being decoded, and what it must read as once the
// samples are there. Right after the first Play the decode has only just been started, so each case
// runs while the clip is not decoded yet.
struct EarlyRequest {
    // Becomes the last part of the test's name, so it may contain only letters and digits.
    const char* name;
    std::function<void(platform::IAudioSource&)> ask; // after SetTime(20) and Play
    AudioSourceState before;                          // read at once
    AudioSourceState after;                           // once the clip is decoded
    float fromTime;                                   // Time() once decoded is at least this
};

// Adds the parameter to the existing fixture, so these cases share its null driver and its
// WriteWav.
class OpenAlEarlyRequests : public OpenAlAudioDeviceTest, public ::testing::WithParamInterface<EarlyRequest> {};

TEST_P(OpenAlEarlyRequests, AreKeptAndCarriedOutOnceTheClipIsDecoded) {
    const auto clip = device->LoadClip("long", WriteWav("long.wav", 8000, 8000 * 30));
    auto source = device->CreateSource();
    source->SetClip(clip);
    // Set while stopped, so every case starts from the same position of 20 seconds.
    source->SetTime(20.0f);
    source->Play();
    // If the decode had already ended, the case would pass without testing anything, so it stops
    // here instead.
    ASSERT_FALSE(AsOpenAl(clip).IsDecoded()) << "the case should run before the decode ends";
    GetParam().ask(*source);
    EXPECT_EQ(source->State(), GetParam().before);

    // Waits for the clip to be ready, then gives the device one more frame to carry the kept
    // requests over to the source.
    ASSERT_TRUE(AdvanceUntil(*device, [&] { return AsOpenAl(clip).IsReady(); }));
    device->Advance(0.016f);
    EXPECT_EQ(source->State(), GetParam().after);
    // The tolerance covers rounding in the position. The upper bound below is the clip's length,
    // so a source that ran past its end or started elsewhere is noticed.
    EXPECT_GE(source->Time(), GetParam().fromTime - 1e-3f);
    EXPECT_LT(source->Time(), 30.0f);
}

// Each row gives the state read at once, the state after the decode and the lowest position
// allowed. SetTimeMovesTheStart replaces the 20 set before Play by 25, and StopKeepsItSilent
// expects 0 because Stop rewinds and also withdraws the earlier Play.
INSTANTIATE_TEST_SUITE_P(
    Requests, OpenAlEarlyRequests,
    ::testing::Values(EarlyRequest{"PlayStartsWhereItWasSet", [](platform::IAudioSource&) {}, AudioSourceState::Playing,
                                   AudioSourceState::Playing, 20.0f},
                      EarlyRequest{"PauseHoldsItThere", [](platform::IAudioSource& s) { s.Pause(); },
                                   AudioSourceState::Paused, AudioSourceState::Paused, 20.0f},
                      EarlyRequest{"PauseThenResumePlaysFromThere",
                                   [](platform::IAudioSource& s) {
                                       // Both calls come before the samples exist, so the pause
                                       // has to be taken back again without a sound having
                                       // started.
                                       s.Pause();
                                       s.Resume();
                                   },
                                   AudioSourceState::Playing, AudioSourceState::Playing, 20.0f},
                      EarlyRequest{"SetTimeMovesTheStart", [](platform::IAudioSource& s) { s.SetTime(25.0f); },
                                   AudioSourceState::Playing, AudioSourceState::Playing, 25.0f},
                      EarlyRequest{"StopKeepsItSilent", [](platform::IAudioSource& s) { s.Stop(); },
                                   AudioSourceState::Stopped, AudioSourceState::Stopped, 0.0f}),
    [](const ::testing::TestParamInfo<EarlyRequest>& tested) { return std::string(tested.param.name); });

TEST_F(OpenAlAudioDeviceTest, SourcesAndClipsDroppedWhileTheDecodeRunsLeaveNothingBehind) {
    // Created outside the block, so one source survives and shows that the device still works
    // after the others are gone.
    auto kept = device->CreateSource();
    {
        auto source = device->CreateSource();
        auto clip = device->LoadClip("dropped", WriteWav("dropped.wav", 8000, 8000 * 20));
        source->SetClip(clip);
        source->Play();
        kept->SetClip(device->LoadClip("kept", WriteWav("kept.wav", 8000, 8000)));
        kept->SetLoop(true);
        kept->Play();
    } // the source goes while it waits; the device still holds the clip by name
    // Loading another file under the same name replaces the device's own hold on the first clip.
    // Its source and the local pointer are gone as well, so no one owns that clip while its decode
    // may still run.
    device->LoadClip("dropped", WriteWav("other.wav", 8000, 8000)).reset(); // the waited-for clip let go too
    // The surviving clip must still get its turn after the abandoned one.
    ASSERT_TRUE(AdvanceUntil(*device, [&] { return kept->IsPlaying() && AsOpenAl(kept->Clip()).IsDecoded(); }));
    // The looping source must go on playing without the device.
    device.reset();
    EXPECT_TRUE(kept->IsPlaying());
}

// Ways a source stops waiting for its clip's samples before they are there; the decode then runs
// for nobody and is called off, and the clip must still play when it is asked for again.
struct StopWaiting {
    const char* name;
    // Takes the owning pointer by reference, so that a row can destroy the source and not just
    // call it.
    std::function<void(std::unique_ptr<platform::IAudioSource>&)> stop;
};

class OpenAlDecodeCalledOff : public OpenAlAudioDeviceTest, public ::testing::WithParamInterface<StopWaiting> {};

TEST_P(OpenAlDecodeCalledOff, AClipAskedForAgainIsDecodedAndPlays) {
    const auto clip = device->LoadClip("menu", WriteWav("menu.wav", 8000, 8000 * 30));
    auto source = device->CreateSource();
    source->SetClip(clip);
    source->Play();
    // Runs directly after Play, while the decode of the 30-second clip has only been started.
    GetParam().stop(source);

    // A second source asks for the clip whose decode may just be in the course of being called
    // off. That request must lead to a full decode.
    auto later = device->CreateSource();
    later->SetClip(clip);
    later->SetLoop(true);
    later->Play();
    ASSERT_TRUE(AdvanceUntil(*device, [&] { return AsOpenAl(clip).IsDecoded(); }));
    device->Advance(0.016f);
    EXPECT_EQ(later->State(), AudioSourceState::Playing);
    // Being called off is not a failure. A clip marked as failed at that point could not be played
    // later.
    EXPECT_FALSE(AsOpenAl(clip).HasFailed());
}

// The rows cover each way to stop waiting: stopping, taking the clip away by setting none, and
// destroying the source.
INSTANTIATE_TEST_SUITE_P(
    Sources, OpenAlDecodeCalledOff,
    ::testing::Values(StopWaiting{"Stopped", [](std::unique_ptr<platform::IAudioSource>& s) { s->Stop(); }},
                      StopWaiting{"GivenAnotherClip",
                                  [](std::unique_ptr<platform::IAudioSource>& s) { s->SetClip(nullptr); }},
                      StopWaiting{"Dropped", [](std::unique_ptr<platform::IAudioSource>& s) { s.reset(); }},
                      StopWaiting{"StoppedAndPlayedAgain",
                                  [](std::unique_ptr<platform::IAudioSource>& s) {
                                      // Stops and asks again at once, so the clip is wanted once
                                      // more by the same source, possibly before the first decode
                                      // has wound down.
                                      s->Stop();
                                      s->Play();
                                  }}),
    [](const ::testing::TestParamInfo<StopWaiting>& row) { return std::string(row.param.name); });

TEST_F(OpenAlAudioDeviceTest, ADecodeOneSourceLetGoOfStillEndsForTheSourceThatWaits) {
    const auto clip = device->LoadClip("menu", WriteWav("menu.wav", 8000, 8000 * 30));
    auto leaving = device->CreateSource();
    auto staying = device->CreateSource();
    leaving->SetClip(clip);
    staying->SetClip(clip);
    staying->SetLoop(true);
    // Asks first, so the decode runs on its behalf. The other source then joins and leaves, and
    // its Stop must not end a decode that is still wanted.
    staying->Play();
    leaving->Play();
    leaving->Stop();
    ASSERT_TRUE(AdvanceUntil(*device, [&] { return AsOpenAl(clip).IsDecoded(); }));
    device->Advance(0.016f);
    EXPECT_EQ(staying->State(), AudioSourceState::Playing);
    // The one that left must not start to sound when the samples arrive.
    EXPECT_EQ(leaving->State(), AudioSourceState::Stopped);
}

TEST_F(OpenAlAudioDeviceTest, AtQuitEveryDecodeEndsUndecodedAndNoneStartsAgain) {
    // A minute each, 480,000 frames, so that both decodes are still under way when StopDecoding is
    // called.
    const auto waited = device->LoadClip("menu", WriteWav("menu.wav", 8000, 8000 * 60));
    const auto replaced = device->LoadClip("level", WriteWav("level.wav", 8000, 8000 * 60));
    const auto unplayed = device->LoadClip("tick", WriteWav("tick.wav", 8000, 8000));
    auto first = device->CreateSource();
    auto second = device->CreateSource();
    first->SetClip(waited);
    second->SetClip(replaced);
    first->Play();
    second->Play();
    // The device knows "level" by a newer clip now; the older one is still being decoded for `second`.
    static_cast<void>(device->LoadClip("level", WriteWav("level2.wav", 8000, 8000)));

    // The checks follow at once without a wait, so the call itself must not return before the
    // running decodes have ended. That includes the one for the older "level" clip, which the
    // device no longer finds by name.
    device->StopDecoding();
    for (const auto& clip : {waited, replaced, unplayed}) {
        EXPECT_FALSE(AsOpenAl(clip).IsDecoding()) << clip->Name() << ": its decode outlived the quit";
    }
    // After the quit, neither a clip that was not played before nor one whose decode was cut short
    // may start decoding, even when a frame passes.
    auto third = device->CreateSource();
    third->SetClip(unplayed);
    third->Play();
    first->Play();
    device->Advance(0.016f);
    for (const auto& clip : {waited, replaced, unplayed}) {
        EXPECT_FALSE(AsOpenAl(clip).IsDecoding()) << clip->Name() << ": a decode started after the quit";
        EXPECT_FALSE(AsOpenAl(clip).IsDecoded()) << clip->Name();
    }
}

// The device is probed in this process: a fork here would copy a process whose other threads (asset
// workers, the ads network) hold locks, and a setenv would race their reads of the environment.
std::atomic<int> forksSeen{0};

// Called by the system just before a fork, in the process that forks.
void CountFork() { forksSeen.fetch_add(1); }

// Exit codes tell where it went wrong. Run in a fresh process: OpenAL Soft chooses its drivers once.
int OpenWithoutDriverChoice() {
    // Removes a choice inherited from the test run, so that the device has to be found by probing.
    unsetenv("ALSOFT_DRIVERS");
    // Registered before the device is opened, so that a fork made during the probe is counted.
    pthread_atfork(CountFork, nullptr, nullptr);
    // Keeps a second thread alive during the probe, as there would be in the game, where a fork is
    // a hazard.
    std::thread worker([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    auto device = platform::IAudioDevice::OpenSystemDevice();
    worker.join();
    if (forksSeen.load() != 0) {
        return 2;
    }
    // The variable was removed above, so finding it now would mean that the probe had set it.
    if (std::getenv("ALSOFT_DRIVERS") != nullptr) {
        return 3;
    }
    // A machine with a sound card plays on it; one without gets the silent device.
    const std::string described = device ? device->Describe() : "";
    // Either kind of device is accepted, as it depends on the machine. No device at all leaves an
    // empty text and ends in 4.
    return described.starts_with("OpenAL") || described.find("null audio device") != std::string::npos ? 0 : 4;
}

TEST(OpenAlAudioDeviceDeathTest, WithoutDriversSetTheDeviceIsProbedWithoutAForkOrAChangedEnvironment) {
    // In this style GoogleTest starts the test program anew for the child, so OpenAL has not been
    // used there and no driver has been chosen yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(OpenWithoutDriverChoice()), ::testing::ExitedWithCode(0), "");
}

int OpenWithADriverThatCannotOpen() {
    // Matches no driver, so OpenAL has nothing to open whatever hardware the machine has.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    engine::LogCapture capture;
    auto device = platform::IAudioDevice::OpenSystemDevice();
    // A null pointer counts as a failure here: the caller must get a device it can use, even if it
    // is a silent one.
    if (!device || device->Describe().find("null audio device") == std::string::npos) {
        return 2;
    }
    // Code 3 means that the silent device was chosen without telling the log.
    return capture.Contains(engine::LogLevel::Warning, "No audio output could be opened: the game plays silent") ? 0
                                                                                                                 : 3;
}

TEST(OpenAlAudioDeviceDeathTest, WhenOpenAlOpensNothingTheGamePlaysOnTheSilentDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(OpenWithADriverThatCannotOpen()), ::testing::ExitedWithCode(0), "");
}

// The "wave" driver, chosen by the user, records what the game plays into a WAV file named in an
// OpenAL Soft configuration file. Exit codes tell where it went wrong.
int RecordThroughTheWaveDriver() {
    testing_support::TempFolder folder;
    const auto config = folder.Path() / "alsoft.conf";
    const auto recording = folder.Path() / "recording.wav";
    // The temporary stream closes at the end of the statement, so the configuration is complete
    // before OpenAL reads it.
    std::ofstream(config) << "[wave]\nfile=" << recording.string() << "\n";
    // Both variables have to be set before the device is opened, since they are read when OpenAL
    // starts up.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
    {
        // The block ends the source and the device before the recording is read, so the driver has
        // finished writing the file.
        auto device = OpenAlAudioDevice::Open();
        if (!device) {
            return 2;
        }
        const auto tone = folder.Path() / "tone.wav";
        // 4410 frames at 22050 per second make a tone of 0.2 seconds.
        if (!test_sounds::WriteTone(tone, kWav16, 1, 22050, 4410)) {
            return 3;
        }
        auto source = device->CreateSource();
        const auto clip = device->LoadClip("tone", tone);
        source->SetClip(clip);
        source->Play();
        // Asked for before its samples were decoded: it must still be heard, once they are.
        if (dynamic_cast<const OpenAlClip&>(*clip).IsDecoded() || !source->IsPlaying()) {
            return 7;
        }
        // The wave driver mixes in real time; this only bounds a broken run.
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Advance is not called here, so the tone has to start and end without any frames from the
        // game.
        while (source->IsPlaying() && std::chrono::steady_clock::now() < giveUpAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Still playing means that the time limit ended the loop, not the end of the tone.
        if (source->IsPlaying()) {
            return 4;
        }
    }
    const auto recorded = platform::SoundFile::Decode(recording);
    if (!recorded || recorded->samples.empty()) {
        return 5;
    }
    int peak = 0;
    for (const std::int16_t sample : recorded->samples) {
        // Widened to int before taking the absolute value, so the lowest sample, -32768, gives
        // 32768 without overflowing.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // Silence would leave the peak at 0. The bar of 3000 is about a tenth of the 16-bit range, so
    // faint noise does not pass for the tone.
    return peak > 3000 ? 0 : 6;
}

TEST(OpenAlAudioDeviceDeathTest, TheWaveDriverRecordsWhatIsPlayed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RecordThroughTheWaveDriver()), ::testing::ExitedWithCode(0), "");
}

} // namespace
