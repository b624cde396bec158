#pragma once
// The catalogue of the game's sounds, content/sounds.json: each sound's name (the clip's name, by
// which the audio manager plays it), its file under resources/, its length and the role it is meant
// for. The asset generator synthesizes exactly these; the configuration wires names from it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

// Which of the audio manager's two tables holds the sound.
enum class SoundTable { Sounds, BackgroundMusics };

struct SoundEntry {
    std::string name;
    std::string file;    // relative to resources/, "sounds/<name>.wav"
    double length = 0.0; // seconds
    std::string role;    // the field it is meant for: "oneLifeGoneSound", "findOddSucceedSounds", …
    bool loop = false;   // meant to be played with the source's loop flag set
    SoundTable table = SoundTable::Sounds;
};

class SoundCatalogue {
public:
    [[nodiscard]] static SoundCatalogue Read(const std::filesystem::path& file);
    [[nodiscard]] static SoundCatalogue Parse(std::string_view text, std::string_view fileLabel);

    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    [[nodiscard]] const std::vector<SoundEntry>& Sounds() const { return _sounds; }
    [[nodiscard]] const SoundEntry* Find(std::string_view name) const;
    // Names meant for a role, in file order (a playlist's tracks, an answer list's sounds).
    [[nodiscard]] std::vector<std::string> NamesForRole(std::string_view role) const;

    // Every role a sound may be meant for; the playlist roles live in the music table.
    [[nodiscard]] static const std::vector<std::string_view>& KnownRoles();
    [[nodiscard]] static SoundTable TableForRole(std::string_view role);

private:
    int _sampleRate = 44100;
    std::vector<SoundEntry> _sounds;
};

} // namespace zelvoria
