#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Sound.h"
#include "engine/Component.h"

namespace platform {
class IAudioDevice;
}

namespace zelvoria {

// Plays every sound of the game by its clip's name: the background music, as playlists, and the
// effects. One live instance, kept across scene loads. Muted effects are not started at all; muted
// music keeps playing silently, so it keeps its place in the playlist.
class AudioManager : public engine::Component {
public:
    // Scene-set tables.
    std::vector<Sound> backgroundMusics;         // every track a playlist may name
    std::optional<Sound> playingBackgroundMusic; // the track started last
    std::vector<Sound> sounds;                   // every effect

    // The platform service the sources come from; not owned. Without one the manager makes a silent
    // device of its own.
    platform::IAudioDevice* audioDevice = nullptr;
    // Where clips the device does not know yet are loaded from: <name>.wav, else <name>.ogg.
    std::filesystem::path soundsFolder = std::filesystem::path(ZELVORIA_RESOURCES_DIR) / "sounds";

    inline static AudioManager* instance = nullptr;

    AudioManager() = default;
    AudioManager(const AudioManager&) = default;
    ~AudioManager() override;

    // Creation hook: the single instance (a second copy destroys its object and does nothing else),
    // kept across scene loads; gives every entry of `sounds`, then of `backgroundMusics`, its own
    // source with the entry's clip, loop flag, volume, pitch and start position.
    void Awake() override;
    // Holds every sound while the window is away from the player and lets them go on when they
    // are back; moves the audio device's clock by the frame, so the silent device's sounds run out
    // and loop in step with the game clock (a sound card keeps its own time).
    void Update() override;
    // Sounds waiting for their decode start in the next Update; the focus comes as input.
    [[nodiscard]] double SecondsUntilOwnWork() const override;
    void OnDestroy() override;

    // For every other part of the game: each does nothing without an instance.
    static void Play(std::string_view name);
    static void Play(std::string_view name, float time);
    static void Stop(std::string_view name);
    // Pauses the effect if it is sounding, else resumes it.
    static void Pause(std::string_view name);
    // Seconds; 0 without an instance or an entry.
    [[nodiscard]] static float GetLength(std::string_view name);
    // Clip names, in playing order.
    static void PlayBackgroundPlaylist(const std::vector<std::string>& playlist);
    static void ScaleAllVolumes(float scaleRatio);
    // The player's volumes, 0 … 1, over every track and every effect, on top of each entry's own
    // volume and the current scale. Mutes stay apart: a muted track keeps its volume for later.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void MuteMusic(bool mute);
    // Muting stops every sounding effect; unmuting only lets later ones play.
    static void MuteSound(bool mute);

    void PlaySound(std::string_view name);
    void PlaySound(std::string_view name, float time);
    void StopSound(std::string_view name);
    void PauseSound(std::string_view name);
    [[nodiscard]] float GetSoundLength(std::string_view name);
    void StopSounds();
    void StopBackgroundMusics();
    [[nodiscard]] std::optional<Sound> FindBackgroundMusic(std::string_view name);
    void SetBackgroundMusicPlaylist(const std::vector<std::string>& playlist);
    // Starts the playlist's next track; also runs as a delayed call when that track is over.
    void PlayBackgroundMusicPlaylist();
    void PlayBackgroundMusic(const Sound& bgSound);
    void MuteBackgroundMusic(bool mute);
    void ScaleVolumes(float scaleRatio);

private:
    // What a source of the entry is given: its own volume × the scale × the player's volume.
    [[nodiscard]] float SourceVolume(const Sound& entry, bool music) const;
    void ApplyVolumes();
    // The entry of `sounds` with exactly that name, or none after the warning.
    [[nodiscard]] Sound* FindSound(std::string_view name);
    // Starts the entry from the beginning, or from `time` seconds when given.
    void PlaySoundFrom(std::string_view name, std::optional<float> time);
    void CreateSource(Sound& entry, bool music);
    [[nodiscard]] platform::IAudioDevice* Device() const;
    // The output held or let go; the playlist's next track waits for the held one.
    void HoldForAbsence(bool hold);
    [[nodiscard]] platform::AudioClipPtr ClipFor(const std::string& clipName);

    std::int32_t _bgMusicIndex = 0;
    std::vector<Sound> _bgMusicPlaylist;
    // The silent device used when the scene gives none; shared by copies, like the sources it made.
    std::shared_ptr<platform::IAudioDevice> _ownDevice;
    bool _heldForAbsence = false;
    float _volumeScale = 1;
    float _musicVolume = 1;
    float _soundVolume = 1;
    // Seconds of the held track still to sound when its advance was withdrawn; none if none was due.
    std::optional<float> _playlistAdvanceLeft;
};

} // namespace zelvoria
