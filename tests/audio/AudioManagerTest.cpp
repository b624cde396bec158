/*
 * Runs an AudioManager inside a headless engine against a silent device and checks what a player
 * would hear: which clips start, where they stand, how loud they are and what is logged. The
 * fixture connects GameDataManager to an in-memory store, registers four clips and builds the
 * manager in a loaded scene. Tests then call the manager's static operations, advance game time
 * and read back the audio sources or the device's record of started clips. AudioManager and
 * GameDataManager keep static state, so preferences have to be configured before a manager is
 * built, and an old manager has to go before another can take over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/TestSounds.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"

using platform::AudioSourceState;
using zelvoria::AudioManager;
using zelvoria::GameDataManager;
using zelvoria::Sound;

namespace {

// The entry's name and source stay unset here. The manager fills them in when it is created,
// taking the name from the clip, which is why tests look entries up by clip name.
Sound Entry(const std::string& clip, float volume = 1.0f, bool loop = false, float pitch = 1.0f, float startAt = 0) {
    Sound sound;
    sound.clip = clip;
    sound.volume = volume;
    sound.loop = loop;
    sound.pitch = pitch;
    sound.startAt = startAt;
    return sound;
}

// A scene with one audio manager on the silent device. Frames are a quarter second, so every
// time below is exact.
class AudioManagerTest : public ::testing::Test {
protected:
    // 0.25 has an exact binary form, and the clip lengths registered in the constructor are
    // multiples of it. A 2 s clip therefore ends after 8 whole frames, with no rounding to blur
    // the checks.
    static constexpr double kFrame = 0.25;

    // GameDataManager is reached through static calls, so values left by an earlier test in the
    // same process would carry over without the reset.
    AudioManagerTest() {
        GameDataManager::Configure(store, clock);
        GameDataManager::ResetInMemoryState();
        device.AddClip("music_a", 2.0f);
        device.AddClip("music_b", 3.0f);
        device.AddClip("tick", 1.0f);
        device.AddClip("beep", 0.5f);
    }

    // A Ref, since a manager that destroys itself is gone when the load returns.
    engine::Ref<AudioManager> Build(std::vector<Sound> effects, std::vector<Sound> musics) {
        engine::Ref<AudioManager> built;
        // The tables and the device are assigned after AddComponent returns, yet the sources exist
        // once LoadScene returns. The manager's setup therefore has to run between these two
        // points; setup inside AddComponent would find empty tables.
        engine.LoadScene([&] {
            auto* added = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            added->sounds = std::move(effects);
            added->backgroundMusics = std::move(musics);
            added->audioDevice = &device;
            built = added;
        });
        // Callers that store the result in a plain pointer get null if the manager destroyed
        // itself during the load.
        return built;
    }

    AudioManager* BuildStandard() {
        return Build({Entry("tick", 0.8f), Entry("beep", 0.5f)}, {Entry("music_a"), Entry("music_b")});
    }

    // Throws for an unknown name, so a misspelt entry fails the test with a message instead of
    // dereferencing nothing. It also expects the entry to have its source already, so it can be
    // used only after the manager has been set up.
    static platform::IAudioSource& SourceOf(std::vector<Sound>& table, const std::string& name) {
        for (Sound& entry : table) {
            if (entry.name == name) {
                return *entry.source;
            }
        }
        throw std::logic_error("no entry " + name);
    }
    platform::IAudioSource& Effect(const std::string& name) { return SourceOf(manager->sounds, name); }
    platform::IAudioSource& Music(const std::string& name) { return SourceOf(manager->backgroundMusics, name); }
    // Empty when the manager has no current background track. Needs a live manager, because the
    // pointer is dereferenced unchecked.
    [[nodiscard]] std::string PlayingMusic() const {
        return manager->playingBackgroundMusic ? manager->playingBackgroundMusic->name : "";
    }
    // Counts starts rather than asking whether a source is playing. That tells a restart, which
    // adds to the device's record, from a pause that was resumed, which does not.
    [[nodiscard]] long Starts(const std::string& clip) const {
        return std::count(device.StartedClips().begin(), device.StartedClips().end(), clip);
    }

    // Members are destroyed in reverse order, so the engine and its scene go first, while the
    // device, clock and store they were given still exist. Keep the engine declared after those
    // three.
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    platform::NullAudioDevice device;
    platform::HeadlessEngine engine{540, 960, kFrame};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CreationGivesEveryEntryItsOwnSourceSetFromTheEntry) {
    manager = Build({Entry("tick", 0.8f, false, 1.5f, 0.25f)}, {Entry("music_a", 0.4f, true)});
    ASSERT_EQ(AudioManager::instance, manager);
    const Sound& effect = manager->sounds[0];
    EXPECT_EQ(effect.name, "tick") << "the key is the clip's name";
    ASSERT_NE(effect.source, nullptr);
    EXPECT_EQ(effect.source->Clip()->Name(), "tick");
    EXPECT_FLOAT_EQ(effect.source->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(effect.source->Pitch(), 1.5f);
    EXPECT_FALSE(effect.source->IsLooping());
    // The entry's start time is already on the source before anything has played.
    EXPECT_FLOAT_EQ(effect.source->Time(), 0.25f);
    const Sound& music = manager->backgroundMusics[0];
    ASSERT_NE(music.source, nullptr);
    EXPECT_NE(music.source, effect.source);
    EXPECT_TRUE(music.source->IsLooping());
    EXPECT_FLOAT_EQ(music.source->Volume(), 0.4f);
    EXPECT_EQ(device.SourceCount(), 2u);
    EXPECT_FALSE(effect.source->IsPlaying());
    EXPECT_FALSE(music.source->IsPlaying());
}

// Checks sit a quarter second either side of each change. music_a runs from 0 to 2 s and music_b
// from 2 to 5 s, so the times looked at are 1.75, 2.25, 4.75 and 5.25 s.
TEST_F(AudioManagerTest, TwoTrackPlaylistAdvancesWhenEachTrackEndsAndWraps) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a", "music_b"});
    EXPECT_EQ(PlayingMusic(), "music_a");
    EXPECT_TRUE(Music("music_a").IsPlaying());

    engine.AdvanceSeconds(1.75);
    EXPECT_EQ(PlayingMusic(), "music_a");
    EXPECT_FALSE(Music("music_b").IsPlaying());

    engine.AdvanceSeconds(0.5); // 2.25 s: music_a (2 s) is over
    EXPECT_EQ(PlayingMusic(), "music_b");
    EXPECT_TRUE(Music("music_b").IsPlaying());
    EXPECT_FALSE(Music("music_a").IsPlaying());

    engine.AdvanceSeconds(2.5); // 4.75 s: music_b (3 s, from 2 s) still sounds
    EXPECT_EQ(PlayingMusic(), "music_b");

    engine.AdvanceSeconds(0.5); // 5.25 s: back to the first track
    EXPECT_EQ(PlayingMusic(), "music_a");
    EXPECT_TRUE(Music("music_a").IsPlaying());
    EXPECT_EQ(device.StartedClips(), (std::vector<std::string>{"music_a", "music_b", "music_a"}));
}

TEST_F(AudioManagerTest, AwayFromTheWindowEverySoundHoldsAndThePlaylistWaitsForItsTrack) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a", "music_b"});
    AudioManager::Play("tick");
    engine.AdvanceSeconds(0.5);
    // Positions are read from the sources just before focus is lost and compared after ten seconds
    // away. Both clips are shorter than that, so either would have ended had its time gone on.
    const float musicAt = Music("music_a").Time();
    const float tickAt = Effect("tick").Time();

    engine.input().FocusLost();
    engine.AdvanceSeconds(10);
    EXPECT_TRUE(device.IsPaused());
    EXPECT_FLOAT_EQ(Music("music_a").Time(), musicAt);
    EXPECT_FLOAT_EQ(Effect("tick").Time(), tickAt);
    EXPECT_EQ(PlayingMusic(), "music_a") << "the next track waits for the held one";

    engine.input().FocusGained();
    engine.AdvanceSeconds(0.25);
    EXPECT_FALSE(device.IsPaused());
    EXPECT_GT(Music("music_a").Time(), musicAt);
    EXPECT_TRUE(Effect("tick").IsPlaying());
    // music_a had 1.5 s left when the player went away.
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(PlayingMusic(), "music_a");
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(PlayingMusic(), "music_b");
    // tick appears once: coming back to the window continues a held sound and does not count as a
    // start.
    EXPECT_EQ(device.StartedClips(), (std::vector<std::string>{"music_a", "tick", "music_b"}));
}

// The entry itself does not loop, so the repeat comes from the playlist advancing to the same
// track, and each pass is a new start on the device.
TEST_F(AudioManagerTest, OneTrackPlaylistReplaysItsClipAfterItsLength) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_b"});
    engine.AdvanceSeconds(9.25);
    EXPECT_EQ(Starts("music_b"), 4) << "started at 0, 3, 6 and 9 s";
    EXPECT_TRUE(Music("music_b").IsPlaying());
}

TEST_F(AudioManagerTest, SettingANewPlaylistWithdrawsThePreviousAdvance) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a"}); // would advance at 2 s
    engine.AdvanceSeconds(1.0);
    AudioManager::PlayBackgroundPlaylist({"music_b"}); // its own advance at 1 + 3 s
    EXPECT_FALSE(Music("music_a").IsPlaying());

    // An advance left over from music_a would have fired at 2 s and shown up as a third start.
    // music_b began at 1 s, so an undisturbed track stands at 2.5 - 1 = 1.5 s.
    engine.AdvanceSeconds(1.5); // 2.5 s: past the old advance
    EXPECT_EQ(device.StartedClips(), (std::vector<std::string>{"music_a", "music_b"}));
    EXPECT_FLOAT_EQ(Music("music_b").Time(), 1.5f) << "music_b was not restarted by the old playlist's advance";

    engine.AdvanceSeconds(1.75); // 4.25 s: music_b's own advance replays it
    EXPECT_EQ(Starts("music_b"), 2);
    EXPECT_EQ(Starts("music_a"), 1);
}

TEST_F(AudioManagerTest, MutedMusicKeepsPlayingAndItsPlaceInThePlaylist) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a", "music_b"});
    engine.AdvanceSeconds(1.0);
    // Two steps: the stored setting, then the call that acts on the manager's sources. The tests
    // keep both in agreement, since a later track has to start muted too.
    GameDataManager::SetMusicMuted(true);
    AudioManager::MuteMusic(true);
    EXPECT_TRUE(Music("music_a").IsMuted());
    EXPECT_TRUE(Music("music_a").IsPlaying());

    engine.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Music("music_a").Time(), 1.5f) << "muted music keeps its place";

    engine.AdvanceSeconds(1.0); // 2.5 s: the next track starts muted
    EXPECT_EQ(PlayingMusic(), "music_b");
    EXPECT_TRUE(Music("music_b").IsPlaying());
    EXPECT_TRUE(Music("music_b").IsMuted());

    // No time passes between the last advance and these checks. music_b started at 2 s and the
    // clock is at 2.5 s, so 0.5 s shows that unmuting did not restart it.
    GameDataManager::SetMusicMuted(false);
    AudioManager::MuteMusic(false);
    EXPECT_FALSE(Music("music_b").IsMuted());
    EXPECT_TRUE(Music("music_b").IsPlaying());
    EXPECT_FLOAT_EQ(Music("music_b").Time(), 0.5f);
}

// Effects are treated differently from music here: muted music runs on silently, while muted
// effects are stopped and lose their turn.
TEST_F(AudioManagerTest, MutingEffectsStopsThemAndKeepsLaterOnesFromStarting) {
    manager = BuildStandard();
    AudioManager::Play("tick");
    AudioManager::Play("beep");
    AudioManager::PlayBackgroundPlaylist({"music_a"});

    GameDataManager::SetSoundMuted(true);
    AudioManager::MuteSound(true);
    EXPECT_FALSE(Effect("tick").IsPlaying());
    EXPECT_FALSE(Effect("beep").IsPlaying());
    EXPECT_TRUE(Music("music_a").IsPlaying()) << "the effect mute leaves the music alone";

    // The record already holds the starts of tick, beep and music_a, so it is emptied to make the
    // next checks see new starts alone.
    device.ClearStartedClips();
    AudioManager::Play("tick");
    AudioManager::Play("beep", 0.25f);
    EXPECT_TRUE(device.StartedClips().empty());

    GameDataManager::SetSoundMuted(false);
    AudioManager::MuteSound(false);
    EXPECT_TRUE(device.StartedClips().empty()) << "unmuting starts nothing by itself";
    AudioManager::Play("tick");
    EXPECT_TRUE(Effect("tick").IsPlaying());
}

// The same call pauses and resumes. tick plays 0.25 s, stays there through half a second of pause,
// then plays another 0.25 s and stands at 0.5 s.
TEST_F(AudioManagerTest, PauseTogglesAnEffectAndKeepsItsPlace) {
    manager = BuildStandard();
    AudioManager::Play("tick");
    engine.AdvanceSeconds(0.25);
    AudioManager::Pause("tick");
    EXPECT_EQ(Effect("tick").State(), AudioSourceState::Paused);
    engine.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Effect("tick").Time(), 0.25f);

    AudioManager::Pause("tick");
    EXPECT_TRUE(Effect("tick").IsPlaying());
    engine.AdvanceSeconds(0.25);
    EXPECT_FLOAT_EQ(Effect("tick").Time(), 0.5f);
    EXPECT_EQ(Starts("tick"), 1) << "resuming is not a restart";
}

TEST_F(AudioManagerTest, PlayingASoundingEffectRestartsItAndPlayWithTimeStartsThere) {
    manager = BuildStandard();
    AudioManager::Play("tick");
    engine.AdvanceSeconds(0.5);
    AudioManager::Play("tick");
    EXPECT_TRUE(Effect("tick").IsPlaying());
    EXPECT_FLOAT_EQ(Effect("tick").Time(), 0.0f);

    // Starting at 0.75 s leaves 0.25 s of the clip, less than the half second advanced next. The
    // three Play calls give the three starts counted at the end.
    AudioManager::Play("tick", 0.75f);
    EXPECT_FLOAT_EQ(Effect("tick").Time(), 0.75f);
    engine.AdvanceSeconds(0.5);
    EXPECT_FALSE(Effect("tick").IsPlaying()) << "a 1 s effect started at 0.75 s is over by then";
    EXPECT_EQ(Starts("tick"), 3);
}

TEST_F(AudioManagerTest, GetLengthIsTheClipsLength) {
    manager = BuildStandard();
    EXPECT_FLOAT_EQ(AudioManager::GetLength("tick"), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::GetLength("beep"), 0.5f);
}

// The requests ask for \"Tick\" while the entry is \"tick\", so this also holds the lookup to
// exact case.
TEST_F(AudioManagerTest, EveryRequestForAMissingNameLogsTheWarningAndDoesNothing) {
    manager = BuildStandard();
    AudioManager::Play("tick");
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"Play", [] { AudioManager::Play("Tick"); }},
        {"Play at a time", [] { AudioManager::Play("Tick", 0.5f); }},
        {"Stop", [] { AudioManager::Stop("Tick"); }},
        {"Pause", [] { AudioManager::Pause("Tick"); }},
        {"GetLength", [] { EXPECT_EQ(AudioManager::GetLength("Tick"), 0.0f); }},
    };
    for (const auto& [what, request] : requests) {
        // A new capture for each request keeps the count at one warning per call. The size is
        // asserted before the first line is read, because an empty list has no element 0.
        engine::LogCapture capture;
        request();
        ASSERT_EQ(capture.Lines().size(), 1u) << what;
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning) << what;
        EXPECT_EQ(capture.Lines()[0].text, "Sound Tick not found!") << what;
        EXPECT_TRUE(Effect("tick").IsPlaying()) << what << " touched another sound";
    }
}

// The mute setting is checked before the lookup, and the stored setting is enough for that:
// MuteSound is not called here.
TEST_F(AudioManagerTest, WithEffectsMutedAMissingNameIsNotEvenLookedFor) {
    manager = BuildStandard();
    GameDataManager::SetSoundMuted(true);
    engine::LogCapture capture;
    AudioManager::Play("nope");
    EXPECT_FALSE(capture.Contains("Sound nope not found!"));
}

TEST_F(AudioManagerTest, PlaylistClipsWithoutMusicEntriesAreLeftOutWithAWarning) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a"});
    engine::LogCapture capture;
    AudioManager::PlayBackgroundPlaylist({"lost_1", "music_b", "lost_2"});
    EXPECT_EQ(capture.Count("Background sound lost_1 not found!"), 1);
    EXPECT_EQ(capture.Count("Background sound lost_2 not found!"), 1);
    EXPECT_EQ(PlayingMusic(), "music_b");
    // music_b lasts 3 s, so at 3.25 s the playlist has wrapped to it once. Unknown names take up
    // no slot or waiting time in the list.
    engine.AdvanceSeconds(3.25);
    EXPECT_EQ(Starts("music_b"), 2) << "the resolved playlist is music_b alone";
}

TEST_F(AudioManagerTest, APlaylistWithNoKnownClipLeavesTheMusicStopped) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a", "music_b"});
    engine::LogCapture capture;
    AudioManager::PlayBackgroundPlaylist({"lost_1", "lost_2"});
    EXPECT_EQ(capture.Count("Background sound lost_1 not found!"), 1);
    EXPECT_EQ(capture.Count("Background sound lost_2 not found!"), 1);
    EXPECT_FALSE(Music("music_a").IsPlaying());
    // Six seconds is longer than both tracks together (2 + 3 s), so an advance surviving from the
    // replaced playlist would have started something by now.
    engine.AdvanceSeconds(6.0);
    EXPECT_FALSE(Music("music_a").IsPlaying());
    EXPECT_FALSE(Music("music_b").IsPlaying());
    EXPECT_EQ(device.StartedClips(), std::vector<std::string>{"music_a"});
}

// Each scale is applied to the volume written in the entry: 0.8 * 0.2 = 0.16 after either call.
// Scaling the source's current volume instead would give 0.032 the second time and could not
// return to 0.8 at scale 1.
TEST_F(AudioManagerTest, ScalingVolumesIsAlwaysFromTheEntrysOwnVolume) {
    manager = BuildStandard();
    AudioManager::ScaleAllVolumes(0.2f);
    EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(Music("music_a").Volume(), 0.2f);
    AudioManager::ScaleAllVolumes(0.2f);
    EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * 0.2f) << "the scale does not compound";
    AudioManager::ScaleAllVolumes(1.0f);
    EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f);
    EXPECT_FLOAT_EQ(Effect("beep").Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Music("music_b").Volume(), 1.0f);
}

TEST_F(AudioManagerTest, ASecondManagerInALaterSceneDestroysItselfAndTheFirstPlaysOn) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a", "music_b"});
    engine.AdvanceSeconds(0.5);

    // Taken before the second scene loads, so that it would turn null if the load destroyed the
    // first manager. A plain pointer could not show that.
    const engine::Ref<AudioManager> first = manager;
    const engine::Ref<AudioManager> second = Build({Entry("tick")}, {Entry("music_b")});
    engine.AdvanceFrames(1);
    EXPECT_EQ(AudioManager::instance, manager);
    EXPECT_NE(first.get(), nullptr) << "the first manager survives the scene load";
    EXPECT_EQ(second.get(), nullptr) << "the second one destroyed itself";
    EXPECT_TRUE(Music("music_a").IsPlaying());
    // Two effects and two tracks of the first manager make four. The second manager's two entries
    // would have raised it to six.
    EXPECT_EQ(device.SourceCount(), 4u) << "the second manager made no sources";

    // Time so far is 0.5 s, one frame of 0.25 s and this 1.5 s: 2.25 s, just past the end of
    // music_a.
    engine.AdvanceSeconds(1.5); // the playlist goes on
    EXPECT_EQ(PlayingMusic(), "music_b");
}

// No manager is built in this test, and the static instance has to be null even if earlier tests
// in the process built some. Without one, the calls return quietly, with no warning about a
// missing name either.
TEST_F(AudioManagerTest, WithoutAnInstanceEveryOperationIsHarmless) {
    ASSERT_EQ(AudioManager::instance, nullptr);
    engine::LogCapture capture;
    AudioManager::Play("tick");
    AudioManager::Play("tick", 0.5f);
    AudioManager::Stop("tick");
    AudioManager::Pause("tick");
    AudioManager::PlayBackgroundPlaylist({"music_a"});
    AudioManager::ScaleAllVolumes(0.5f);
    AudioManager::MuteMusic(true);
    AudioManager::MuteSound(true);
    EXPECT_EQ(AudioManager::GetLength("tick"), 0.0f);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(device.StartedClips().empty());
}

// Uses its own device with no registered clips instead of the fixture's, so the manager has to
// turn to the folder. The device is declared before the engine and so outlives the scene that uses
// it.
TEST(AudioManagerClips, ClipsTheDeviceDoesNotKnowAreLoadedFromTheSoundsFolder) {
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    GameDataManager::Configure(store, clock);
    GameDataManager::ResetInMemoryState();
    testing_support::TempFolder folder;
    // Lengths follow from frames over sample rate: 6000 / 8000 = 0.75 s for the WAV and 44100 /
    // 22050 = 2 s for the Ogg file. No file is written for \"silence\".
    ASSERT_TRUE(test_sounds::WriteTone(folder.Path() / "chime.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 6000));
    ASSERT_TRUE(test_sounds::WriteTone(folder.Path() / "theme.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 44100));

    platform::NullAudioDevice device;
    platform::HeadlessEngine engine{540, 960, 0.25};
    // Opened before the load so that warnings given while clips are being loaded are caught.
    engine::LogCapture capture;
    AudioManager* manager = nullptr;
    engine.LoadScene([&] {
        manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        manager->sounds = {Entry("chime"), Entry("silence")};
        manager->backgroundMusics = {Entry("theme")};
        manager->audioDevice = &device;
        manager->soundsFolder = folder.Path();
    });
    EXPECT_FLOAT_EQ(AudioManager::GetLength("chime"), 0.75f);
    ASSERT_NE(device.FindClip("theme"), nullptr);
    EXPECT_FLOAT_EQ(device.FindClip("theme")->Length(), 2.0f);
    // The entry exists but has no audio data, and its length is 0, the same value that an unknown
    // name gives.
    EXPECT_EQ(AudioManager::GetLength("silence"), 0.0f);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Audio clip \"silence\" has no silence.wav or silence.ogg in " +
                                                        folder.Path().string() + ": it stays silent"));
    AudioManager::Play("silence"); // an entry without data plays nothing and does not fail
    EXPECT_EQ(device.StartedClips(), std::vector<std::string>{});
}

} // namespace

// A source's volume is the product of the entry's volume, the common scale and the player's stored
// percentage. With \"50\" and \"25\" stored, tick gets 0.8 * 0.25 = 0.2, or 0.04 at scale 0.2, and
// music_b goes from 0.5 to 0.1.
TEST_F(AudioManagerTest, ThePlayersVolumesScaleWhatEverySourceIsGivenOnTopOfTheScale) {
    struct Case {
        const char* musicStored; // none: no entry
        const char* soundStored;
        float music;
        float sound;
    };
    const Case cases[] = {
        {nullptr, nullptr, 1.0f, 1.0f},
        {"50", "25", 0.5f, 0.25f},
        {"0", "100", 0.0f, 1.0f},
        // What is not a percentage is read as full volume.
        {"150", "-3", 1.0f, 1.0f},
        {"loud", "", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.musicStored != nullptr ? c.musicStored : "none") + " / " +
                     (c.soundStored != nullptr ? c.soundStored : "none"));
        platform::MemoryPreferencesStore fresh;
        if (c.musicStored != nullptr) {
            fresh.SetString("musicVolume", c.musicStored);
        }
        if (c.soundStored != nullptr) {
            fresh.SetString("soundVolume", c.soundStored);
        }
        // Has to come before the manager is built, because the sources are expected to carry the
        // stored volumes as soon as the scene has loaded.
        GameDataManager::Configure(fresh, clock);
        GameDataManager::ResetInMemoryState();
        // While the previous case's manager lives, a new one would destroy itself and
        // BuildStandard would give null. The removal is immediate because the next manager is
        // built without a frame in between.
        if (manager != nullptr) {
            engine::DestroyImmediate(manager->gameObject());
        }
        manager = BuildStandard();
        EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * c.sound);
        EXPECT_FLOAT_EQ(Effect("beep").Volume(), 0.5f * c.sound);
        EXPECT_FLOAT_EQ(Music("music_a").Volume(), c.music);
        AudioManager::ScaleAllVolumes(0.2f);
        EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * 0.2f * c.sound);
        EXPECT_FLOAT_EQ(Music("music_b").Volume(), 0.2f * c.music);
        AudioManager::ScaleAllVolumes(1.0f);
        EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * c.sound);
    }
    // The last case's store went out of scope with the loop, so GameDataManager is given back the
    // one that lives as long as the fixture.
    GameDataManager::Configure(store, clock);
}

// No frame is advanced in this test, so each volume has to reach the sources within the call that
// sets it.
TEST_F(AudioManagerTest, MovingAVolumeReachesTheSourcesAtOnceAndLeavesTheMutesApart) {
    manager = BuildStandard();
    AudioManager::PlayBackgroundPlaylist({"music_a"});
    AudioManager::MuteMusic(true);
    AudioManager::SetMusicVolume(0.3f);
    AudioManager::SetSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(Music("music_a").Volume(), 0.3f);
    EXPECT_TRUE(Music("music_a").IsMuted()) << "a volume does not unmute";
    EXPECT_FLOAT_EQ(Effect("tick").Volume(), 0.8f * 0.6f);
    AudioManager::ScaleAllVolumes(0.5f);
    EXPECT_FLOAT_EQ(Effect("beep").Volume(), 0.5f * 0.5f * 0.6f);
    // Values above 1 are limited to 1, which leaves 0.5 * 0.5 = 0.25 for beep at the half scale
    // set above.
    AudioManager::SetSoundVolume(2.0f);
    EXPECT_FLOAT_EQ(Effect("beep").Volume(), 0.5f * 0.5f) << "held to full volume";
    AudioManager::MuteMusic(false);
    EXPECT_FALSE(Music("music_a").IsMuted());
    // The volume set while the music was muted is still in force after unmuting, together with the
    // scale: 1 * 0.5 * 0.3 = 0.15.
    EXPECT_FLOAT_EQ(Music("music_a").Volume(), 0.5f * 0.3f);
}
