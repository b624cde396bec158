/*
 * Reads and writes the player's volumes, colour scheme and language, each as plain text in its own
 * entry. A setting is read from the store once and then served from its static cache, which the
 * setters update before they hand the text to the writer. Text that is missing, unreadable or out
 * of range becomes a default, so the getters give a usable value. Before the data store is
 * configured they return a default without caching it, so the stored value is still picked up
 * later.
 */
#include "data/PlayerSettings.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/i18n/Languages.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace zelvoria {

namespace {

// The number must span the whole text: "80" is read as 80, while "80%", " 80", an empty text and
// "101" give none.
std::optional<std::int32_t> ParsePercent(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || value < 0 || value > PlayerSettings::kFullVolume) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Serves both volumes; the key and the cache passed in must belong to the same setting.
std::int32_t PlayerSettings::ReadVolume(std::string_view key, std::optional<std::int32_t>& cached) {
    if (cached) {
        return *cached;
    }
    if (!GameDataManager::IsConfigured()) {
        return kFullVolume;
    }
    // The default goes into the cache before the read, so a missing, bad or unreadable entry
    // leaves 100 there and is not read or logged again at each call.
    cached = kFullVolume;
    try {
        if (const std::optional<std::string> text = GameDataManager::ReadSideEntry(key)) {
            if (const std::optional<std::int32_t> percent = ParsePercent(*text)) {
                cached = *percent;
            } else {
                engine::Log::Warning("The stored " + std::string(key) + " \"" + text->substr(0, 40) +
                                     "\" is not a percentage from 0 to 100: the volume is full");
            }
        }
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Warning("The stored " + std::string(key) + " cannot be read (" + error.what() +
                             "): the volume is full");
    }
    return *cached;
}

void PlayerSettings::WriteVolume(std::string_view key, std::int32_t percent, std::optional<std::int32_t>& cached) {
    // Clamping comes before the comparison, so 130 counts as 100 and writes nothing when the
    // volume is already 100. A slider that reports the same value repeatedly causes no further
    // writes.
    const std::int32_t held = std::clamp<std::int32_t>(percent, 0, kFullVolume);
    if (ReadVolume(key, cached) == held) {
        return;
    }
    cached = held;
    GameDataManager::WriteEntry(key, std::to_string(held));
}

std::int32_t PlayerSettings::GetMusicVolume() { return ReadVolume(kMusicVolumeKey, _musicVolume); }

void PlayerSettings::SetMusicVolume(std::int32_t percent) { WriteVolume(kMusicVolumeKey, percent, _musicVolume); }

std::int32_t PlayerSettings::GetSoundVolume() { return ReadVolume(kSoundVolumeKey, _soundVolume); }

void PlayerSettings::SetSoundVolume(std::int32_t percent) { WriteVolume(kSoundVolumeKey, percent, _soundVolume); }

namespace {

// The position in this list is the numeric value of ColorSchemeChoice, and both the getter and the
// setter cast between the two. A new or moved enumerator needs its text at the same position.
constexpr std::string_view kChoiceTexts[] = {"system", "light", "dark"};

} // namespace

ColorSchemeChoice PlayerSettings::GetColorSchemeChoice() {
    if (_colorScheme) {
        return *_colorScheme;
    }
    if (!GameDataManager::IsConfigured()) {
        return ColorSchemeChoice::System;
    }
    // Stays empty when the read throws, so a failed read, a missing entry and an unknown text all
    // end at the record's dark mode below.
    std::optional<std::string> text;
    try {
        text = GameDataManager::ReadSideEntry(kColorSchemeKey);
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Warning(std::string("The stored colour scheme cannot be read (") + error.what() + ")");
    }
    if (text) {
        for (std::size_t i = 0; i < std::size(kChoiceTexts); ++i) {
            if (*text == kChoiceTexts[i]) {
                _colorScheme = static_cast<ColorSchemeChoice>(i);
                return *_colorScheme;
            }
        }
        engine::Log::Warning("The stored colour scheme \"" + text->substr(0, 40) +
                             "\" is none of system, light and dark: the record's dark mode is kept");
    }
    // The choice derived from the record is cached but not written, so the record's dark mode is
    // looked at once and later changes to it do not show here until the cache is reset.
    _colorScheme = GameDataManager::IsDarkMode() ? ColorSchemeChoice::Dark : ColorSchemeChoice::System;
    return *_colorScheme;
}

void PlayerSettings::SetColorSchemeChoice(ColorSchemeChoice choice) {
    // Stored even when it equals the choice in memory, as that one may have been derived from the
    // record and have no entry yet.
    _colorScheme = choice;
    GameDataManager::WriteEntry(kColorSchemeKey, std::string(kChoiceTexts[static_cast<std::size_t>(choice)]));
}

std::string PlayerSettings::GetLanguage() {
    if (_language) {
        return *_language;
    }
    if (!GameDataManager::IsConfigured()) {
        return "system";
    }
    _language = "system";
    try {
        if (const std::optional<std::string> text = GameDataManager::ReadSideEntry(kLanguageKey)) {
            // A code is accepted only while the game offers that language, so callers can rely on
            // the result being "system" or an offered code when it comes from the store.
            if (*text == "system" || platform::FindOfferedLanguage(*text) != nullptr) {
                _language = *text;
            } else {
                engine::Log::Warning("The stored language \"" + text->substr(0, 40) +
                                     "\" is not one the game offers: the desktop's language is used");
            }
        }
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Warning(std::string("The stored language cannot be read (") + error.what() + ")");
    }
    return *_language;
}

// Expects "system" or the code of an offered language. The text is not checked here; GetLanguage
// checks it when it is next read from the store.
void PlayerSettings::SetLanguage(const std::string& language) {
    if (GetLanguage() == language) {
        return;
    }
    _language = language;
    GameDataManager::WriteEntry(kLanguageKey, language);
}

void PlayerSettings::ResetInMemoryState() {
    _language.reset();
    _colorScheme.reset();
    _musicVolume.reset();
    _soundVolume.reset();
}

} // namespace zelvoria
