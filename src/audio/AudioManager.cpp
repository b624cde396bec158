/*
 * Plays the game's sound effects and a repeating playlist of music through one audio device, on
 * behalf of a single registered instance. The calls meant for the rest of the game forward to that
 * instance and do nothing while there is none. Awake builds a source for each configured entry;
 * later calls look entries up by clip name and act on those sources. The playlist moves on through
 * a delayed call timed to the end of the current track, and losing focus pauses the device and
 * sets that call aside until focus returns.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <system_error>

#include "data/GameDataManager.h"
#include "data/PlayerSettings.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace zelvoria {

namespace {

// How long a started track sounds before the playlist moves on: its clip played at its pitch.
float TrackDuration(const Sound& track) {
    // Without a clip there is nothing to wait for, so the next track is due at once.
    if (!track.source || !track.source->Clip()) {
        return 0;
    }
    const float length = track.source->Clip()->Length();
    // Pitch changes the playing speed: a 60 second clip at pitch 1.5 is over after 40 seconds. A
    // pitch of zero or less falls back to the plain length, which also avoids dividing by zero.
    return track.pitch > 0 ? length / track.pitch : length;
}

} // namespace

// Clears the registration only if it is this object's own, so the end of a surplus copy leaves the
// working manager registered.
AudioManager::~AudioManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The first manager to wake is kept across scene loads; a later one destroys its game object
// before it has created any source. The device has to be settled before the sources, because
// CreateSource uses it without a null test, and the volumes too, because each source gets its
// starting volume from them.
void AudioManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (audioDevice == nullptr && !_ownDevice) {
        engine::Log::Warning("AudioManager has no audio device: its sounds play on a silent one");
        _ownDevice = std::make_shared<platform::NullAudioDevice>();
    }
    // Stored volumes are whole numbers up to kFullVolume; dividing as floats gives the 0 to 1
    // factor that SourceVolume multiplies by.
    _musicVolume = static_cast<float>(PlayerSettings::GetMusicVolume()) / PlayerSettings::kFullVolume;
    _soundVolume = static_cast<float>(PlayerSettings::GetSoundVolume()) / PlayerSettings::kFullVolume;
    for (Sound& entry : sounds) {
        CreateSource(entry, false);
    }
    for (Sound& entry : backgroundMusics) {
        CreateSource(entry, true);
    }
}

void AudioManager::Update() {
    if (instance != this) {
        return;
    }
    // Acts only when focus changes, not on each frame without it; a repeated hold would find no
    // pending advance and discard the remaining time saved by the first.
    if (const bool away = !engine::Application::isFocused(); away != _heldForAbsence) {
        HoldForAbsence(away);
    }
    if (platform::IAudioDevice* device = Device()) {
        device->Advance(engine::Time::deltaTime());
    }
}

// Returns 0 while the device has sources waiting, asking for attention at once, and kNoOwnWork
// otherwise. A copy that is not the registered instance reports no work, in line with Update,
// which does nothing for it.
double AudioManager::SecondsUntilOwnWork() const {
    const platform::IAudioDevice* device = instance == this ? Device() : nullptr;
    return device != nullptr && device->HasSourcesWaiting() ? 0 : kNoOwnWork;
}

// A device supplied from outside wins over the silent one made in Awake; before Awake both can be
// absent and the result is null.
platform::IAudioDevice* AudioManager::Device() const { return audioDevice != nullptr ? audioDevice : _ownDevice.get(); }

void AudioManager::HoldForAbsence(bool hold) {
    _heldForAbsence = hold;
    if (platform::IAudioDevice* device = Device()) {
        device->SetPaused(hold);
    }
    // The game clock runs on while the player is away, the held track does not: its successor is
    // due only once it has sounded to its end.
    if (hold) {
        _playlistAdvanceLeft.reset();
        // Only a pending advance is worth saving; without one the remainder stays empty and the
        // return of focus schedules nothing.
        if (IsInvoking(&AudioManager::PlayBackgroundMusicPlaylist)) {
            float left = 0;
            if (playingBackgroundMusic && playingBackgroundMusic->source) {
                const float pitch = playingBackgroundMusic->pitch > 0 ? playingBackgroundMusic->pitch : 1.0f;
                // The source's position is counted in clip seconds, so it is divided by the pitch
                // to match TrackDuration. A 60 second clip at pitch 1.5, held at position 30, has
                // 40 - 20 = 20 seconds left.
                left = TrackDuration(*playingBackgroundMusic) - playingBackgroundMusic->source->Time() / pitch;
            }
            // A position at or past the end would give a negative delay, so it counts as due
            // immediately.
            _playlistAdvanceLeft = std::max(0.0f, left);
            CancelInvoke(&AudioManager::PlayBackgroundMusicPlaylist);
        }
    } else if (_playlistAdvanceLeft) {
        Invoke(&AudioManager::PlayBackgroundMusicPlaylist, *_playlistAdvanceLeft);
        _playlistAdvanceLeft.reset();
    }
}

void AudioManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Gives the entry its own source and applies its settings. The name is overwritten with the clip
// name, so that is what later lookups have to use. The music flag picks which of the player's two
// volumes applies.
void AudioManager::CreateSource(Sound& entry, bool music) {
    platform::IAudioDevice* device = audioDevice != nullptr ? audioDevice : _ownDevice.get();
    entry.name = entry.clip;
    std::shared_ptr<platform::IAudioSource> source = device->CreateSource();
    source->SetClip(ClipFor(entry.clip));
    source->SetLoop(entry.loop);
    source->SetVolume(SourceVolume(entry, music));
    source->SetPitch(entry.pitch);
    source->SetTime(entry.startAt);
    entry.source = std::move(source);
}

// Asks the device first, so entries that name an already known clip share it instead of loading
// the file again. Otherwise a .wav is preferred to an .ogg of the same name. With neither, the
// result is null and the entry keeps a source without a clip, so a missing file does not stop the
// start-up.
platform::AudioClipPtr AudioManager::ClipFor(const std::string& clipName) {
    platform::IAudioDevice* device = audioDevice != nullptr ? audioDevice : _ownDevice.get();
    if (platform::AudioClipPtr known = device->FindClip(clipName)) {
        return known;
    }
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path file = soundsFolder / (clipName + extension);
        std::error_code error;
        // The error_code overload reports an unreadable path as false instead of throwing, and the
        // search simply goes on.
        if (!clipName.empty() && std::filesystem::is_regular_file(file, error)) {
            return device->LoadClip(clipName, file);
        }
    }
    engine::Log::Warning("Audio clip \"" + clipName + "\" has no " + clipName + ".wav or " + clipName + ".ogg in " +
                         soundsFolder.string() + ": it stays silent");
    return nullptr;
}

// ---- for the rest of the game ----------------------------------------------------------------

void AudioManager::Play(std::string_view name) {
    if (instance != nullptr) {
        instance->PlaySound(name);
    }
}

void AudioManager::Play(std::string_view name, float time) {
    if (instance != nullptr) {
        instance->PlaySound(name, time);
    }
}

void AudioManager::Stop(std::string_view name) {
    if (instance != nullptr) {
        instance->StopSound(name);
    }
}

void AudioManager::Pause(std::string_view name) {
    if (instance != nullptr) {
        instance->PauseSound(name);
    }
}

float AudioManager::GetLength(std::string_view name) {
    return instance != nullptr ? instance->GetSoundLength(name) : 0.0f;
}

void AudioManager::PlayBackgroundPlaylist(const std::vector<std::string>& playlist) {
    if (instance != nullptr) {
        instance->SetBackgroundMusicPlaylist(playlist);
    }
}

void AudioManager::SetMusicVolume(float volume) {
    if (instance != nullptr) {
        // Clamped, so 1.4 counts as 1. The new factor reaches sources that are already playing
        // through ApplyVolumes.
        instance->_musicVolume = std::clamp(volume, 0.0f, 1.0f);
        instance->ApplyVolumes();
    }
}

void AudioManager::SetSoundVolume(float volume) {
    if (instance != nullptr) {
        instance->_soundVolume = std::clamp(volume, 0.0f, 1.0f);
        instance->ApplyVolumes();
    }
}

void AudioManager::ScaleAllVolumes(float scaleRatio) {
    if (instance != nullptr) {
        instance->ScaleVolumes(scaleRatio);
    }
}

void AudioManager::MuteMusic(bool mute) {
    if (instance != nullptr) {
        instance->MuteBackgroundMusic(mute);
    }
}

// Muting cuts off the effects now playing. Unmuting needs no work here, because PlaySoundFrom asks
// GameDataManager about the mute before each start, and effects that were stopped are not resumed.
void AudioManager::MuteSound(bool mute) {
    if (mute && instance != nullptr) {
        instance->StopSounds();
    }
}

// ---- effects ---------------------------------------------------------------------------------

Sound* AudioManager::FindSound(std::string_view name) {
    for (Sound& entry : sounds) {
        if (entry.name == name) {
            return &entry;
        }
    }
    engine::Log::Warning("Sound " + std::string(name) + " not found!");
    return nullptr;
}

void AudioManager::PlaySound(std::string_view name) { PlaySoundFrom(name, std::nullopt); }

void AudioManager::PlaySound(std::string_view name, float time) { PlaySoundFrom(name, time); }

// Both PlaySound forms end here; an absent time means the source's position is left alone, which
// is different from asking for 0.
void AudioManager::PlaySoundFrom(std::string_view name, std::optional<float> time) {
    if (GameDataManager::IsSoundMuted()) {
        return;
    }
    Sound* entry = FindSound(name);
    if (entry == nullptr || !entry->source) {
        return;
    }
    // Each effect has a single source, so playing it again cuts off the earlier playback rather
    // than overlapping it.
    if (entry->source->IsPlaying()) {
        entry->source->Stop();
    }
    if (time) {
        entry->source->SetTime(*time);
    }
    entry->source->Play();
}

void AudioManager::StopSound(std::string_view name) {
    Sound* entry = FindSound(name);
    if (entry != nullptr && entry->source) {
        entry->source->Stop();
    }
}

// Works as a toggle: a second call on the same sound resumes it.
void AudioManager::PauseSound(std::string_view name) {
    Sound* entry = FindSound(name);
    if (entry == nullptr || !entry->source) {
        return;
    }
    if (entry->source->IsPlaying()) {
        entry->source->Pause();
    } else {
        entry->source->Resume();
    }
}

// Gives the clip's length without regard to pitch, unlike TrackDuration: a 2 second clip at pitch
// 2 still reports 2. Unknown names and entries without a clip give 0.
float AudioManager::GetSoundLength(std::string_view name) {
    const Sound* entry = FindSound(name);
    if (entry == nullptr || !entry->source || !entry->source->Clip()) {
        return 0;
    }
    return entry->source->Clip()->Length();
}

void AudioManager::StopSounds() {
    for (Sound& entry : sounds) {
        if (entry.source && entry.source->IsPlaying()) {
            entry.source->Stop();
        }
    }
}

// ---- music -----------------------------------------------------------------------------------

void AudioManager::StopBackgroundMusics() {
    for (Sound& entry : backgroundMusics) {
        if (entry.source && entry.source->IsPlaying()) {
            entry.source->Stop();
        }
    }
}

// Hands out a copy of the entry, but the copy points to the same source, so playing, muting or
// changing the volume through either one affects the same sound.
std::optional<Sound> AudioManager::FindBackgroundMusic(std::string_view name) {
    for (const Sound& entry : backgroundMusics) {
        if (entry.name == name) {
            return entry;
        }
    }
    engine::Log::Warning("Background sound " + std::string(name) + " not found!");
    return std::nullopt;
}

void AudioManager::SetBackgroundMusicPlaylist(const std::vector<std::string>& playlist) {
    StopBackgroundMusics();
    // A new playlist replaces the old one outright: the advance the old one had scheduled is
    // withdrawn, or it would move the new playlist on early and start a second chain of advances.
    CancelInvoke(&AudioManager::PlayBackgroundMusicPlaylist);
    // The remainder saved during an absence goes too; otherwise replacing the playlist with an
    // empty one while away would still schedule an advance on return.
    _playlistAdvanceLeft.reset();
    _bgMusicPlaylist.clear();
    for (const std::string& clip : playlist) {
        // Unknown names are left out with a warning and the rest keep their order. If none
        // remains, the music stays stopped.
        if (std::optional<Sound> music = FindBackgroundMusic(clip)) {
            _bgMusicPlaylist.push_back(std::move(*music));
        }
    }
    if (!_bgMusicPlaylist.empty()) {
        _bgMusicIndex = 0;
        PlayBackgroundMusicPlaylist();
    }
}

// Starts the track at the current index and schedules itself for the one after it. With three
// tracks the index runs 0, 1, 2, 0; a single track wraps to itself and is started again each time
// it ends.
void AudioManager::PlayBackgroundMusicPlaylist() {
    const auto count = static_cast<std::int32_t>(_bgMusicPlaylist.size());
    if (count == 0 || _bgMusicIndex < 0 || _bgMusicIndex >= count) {
        return;
    }
    const Sound track = _bgMusicPlaylist[static_cast<std::size_t>(_bgMusicIndex)];
    PlayBackgroundMusic(track);
    _bgMusicIndex = (_bgMusicIndex + 1) % count;
    // The next track comes when the one just started is over, so a short track is never cut and a
    // long one never leaves silence behind it. One advance is pending at most.
    CancelInvoke(&AudioManager::PlayBackgroundMusicPlaylist);
    if (_heldForAbsence) {
        // Started while the output is held: it sounds in full once the player is back.
        _playlistAdvanceLeft = TrackDuration(track);
        return;
    }
    Invoke(&AudioManager::PlayBackgroundMusicPlaylist, TrackDuration(track));
}

// Stops all music sources first, so two tracks do not sound together. The track has to be recorded
// as the playing one before the mute call, which acts on that record.
void AudioManager::PlayBackgroundMusic(const Sound& bgSound) {
    StopBackgroundMusics();
    playingBackgroundMusic = bgSound;
    // Muted before it starts, so a muted track never lets a first instant be heard.
    MuteBackgroundMusic(GameDataManager::IsMusicMuted());
    if (bgSound.source) {
        bgSound.source->Play();
    }
}

// Sets the mute on the source without stopping it, so the playlist's timing is unaffected. Later
// tracks pick up the player's choice when PlayBackgroundMusic starts them.
void AudioManager::MuteBackgroundMusic(bool mute) {
    if (playingBackgroundMusic && playingBackgroundMusic->source) {
        playingBackgroundMusic->source->SetMute(mute);
    }
}

void AudioManager::ScaleVolumes(float scaleRatio) {
    // Kept only to be combined with the player's volumes; each call still sets every source from
    // its entry's own volume, so scaling back to 1 gives the entries' volumes again.
    _volumeScale = scaleRatio;
    ApplyVolumes();
}

// An entry at 0.8 with a scale of 0.5 and a player volume of 0.5 gives 0.2.
float AudioManager::SourceVolume(const Sound& entry, bool music) const {
    return entry.volume * _volumeScale * (music ? _musicVolume : _soundVolume);
}

// Recomputes from the entries instead of multiplying what the sources hold, so repeated calls do
// not compound. Stopped sources are set as well and start at the right volume later.
void AudioManager::ApplyVolumes() {
    for (Sound& entry : sounds) {
        if (entry.source) {
            entry.source->SetVolume(SourceVolume(entry, false));
        }
    }
    for (Sound& entry : backgroundMusics) {
        if (entry.source) {
            entry.source->SetVolume(SourceVolume(entry, true));
        }
    }
}

} // namespace zelvoria
