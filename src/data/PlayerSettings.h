#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

// Which colour scheme the player chose: the desktop's (System), or one of their own.
enum class ColorSchemeChoice { System, Light, Dark };

// The player's settings that live beside the record, each in an entry of its own, so the record
// keeps its format: the music and effects volumes, the colour scheme and the language chosen. Loaded on first use, kept
// in memory after (the store's writer works behind the reader's back), written through the record's writer. Main thread
// only.
class PlayerSettings {
public:
    static constexpr std::string_view kMusicVolumeKey = "musicVolume";
    static constexpr std::string_view kSoundVolumeKey = "soundVolume";
    static constexpr std::string_view kColorSchemeKey = "colorScheme";
    static constexpr std::string_view kLanguageKey = "language";
    static constexpr std::int32_t kFullVolume = 100;

    PlayerSettings() = delete;

    // Percent, 0 to 100; 100 until the player moves the slider. A stored text that is not a whole
    // number in that range is logged and read as 100.
    [[nodiscard]] static std::int32_t GetMusicVolume();
    // Held to 0 … 100 and stored.
    static void SetMusicVolume(std::int32_t percent);
    [[nodiscard]] static std::int32_t GetSoundVolume();
    static void SetSoundVolume(std::int32_t percent);

    // "system", "light" or "dark". Without an entry, a record with dark mode on was a choice made
    // with the dark mode switch (Dark); otherwise the player chose nothing yet (System).
    [[nodiscard]] static ColorSchemeChoice GetColorSchemeChoice();
    static void SetColorSchemeChoice(ColorSchemeChoice choice);

    // "system" (the desktop's, until the player chooses) or the code of an offered language ("de",
    // "pt_BR"); a stored text that is neither is logged and read as "system".
    [[nodiscard]] static std::string GetLanguage();
    static void SetLanguage(const std::string& language);

    // As at a start of the application: the next read goes to the store again.
    static void ResetInMemoryState();

private:
    [[nodiscard]] static std::int32_t ReadVolume(std::string_view key, std::optional<std::int32_t>& cached);
    static void WriteVolume(std::string_view key, std::int32_t percent, std::optional<std::int32_t>& cached);

    inline static std::optional<std::int32_t> _musicVolume;
    inline static std::optional<std::int32_t> _soundVolume;
    inline static std::optional<ColorSchemeChoice> _colorScheme;
    inline static std::optional<std::string> _language;
};

} // namespace zelvoria
