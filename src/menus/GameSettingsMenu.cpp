/*
 * Drives the settings screen: each click changes a stored setting, applies it to the running game
 * and redraws the control that shows it. Start fills the controls from the stored values, and the
 * mute and dark mode flags are then kept as members that the click handlers flip. The Adjust
 * methods only display state and store nothing. Dark mode can be changed by its switch, by the
 * three scheme buttons or from outside through ShowColorScheme, so the switch and scheme buttons
 * are redrawn together.
 */
#include "menus/GameSettingsMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "data/PlayerSettings.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "menus/ButtonIcon.h"
#include "menus/ColorSchemeFollower.h"
#include "menus/KeysPanel.h"
#include "menus/MainMenuController.h"
#include "menus/MenuSounds.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "menus/VolumeSlider.h"
#include "platform/i18n/Languages.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/SettingsMenuConfiguration.h"

namespace zelvoria {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

// Updates icon, colour and caption in one call, so they cannot disagree; a button the scene does
// not have is skipped.
void Show(const engine::Ref<ButtonIcon>& button, const engine::SpritePtr& icon, engine::Color color,
          const char* caption) {
    if (ButtonIcon* target = button.get()) {
        target->UpdateButton(icon, color, std::string(caption));
    }
}
} // namespace

void GameSettingsMenu::Start() {
    AdjustVersionLine();
    AdjustLanguageName();
    // The three flags must be read before the Adjust calls below, which draw from the members and
    // not from the stored data.
    _soundMuted = GameDataManager::IsSoundMuted();
    _musicMuted = GameDataManager::IsMusicMuted();
    _darkModeOn = GameDataManager::IsDarkMode();
    AdjustSoundButton();
    AdjustMusicButton();
    AdjustDarkModeButton();
    AdjustColorSchemeButtons();
    if (VolumeSlider* music = _musicVolumeSlider.get()) {
        music->ShowVolume(PlayerSettings::GetMusicVolume());
    }
    if (VolumeSlider* sound = _soundVolumeSlider.get()) {
        sound->ShowVolume(PlayerSettings::GetSoundVolume());
    }
    AdjustRelaxedButton();
}

void GameSettingsMenu::OnBackButtonPressed() {
    // Rule of the game: the back key closes the consent panel before it leaves the screen, so
    // the player never comes back to a settings screen without its buttons.
    GameManager* manager = GameManager::instance;
    // Stays null when there is no manager, and the back key then leaves the screen directly.
    IConsentPanel* panel = manager != nullptr ? manager->GetPanelConsentForOpenUrl() : nullptr;
    if (panel != nullptr && panel->IsPanelDisplaying()) {
        panel->ClosePanel();
        // Called here explicitly so the buttons return with the panel's closing; showing them
        // twice does no harm.
        OnPanelConsentForOpenUrlClosed();
        return;
    }
    OnCancelClicked();
}

void GameSettingsMenu::OnPanelConsentForOpenUrlClosed() { SetShown(_buttonIconGroup, true); }

void GameSettingsMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        // Passes false, so the main menu comes back without its before-activate call and its music
        // goes on.
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void GameSettingsMenu::OnSoundClicked() {
    _soundMuted = !_soundMuted;
    GameDataManager::SetSoundMuted(_soundMuted);
    // The new mute state is applied before the click sound is requested, so the click falls under
    // the new setting.
    AudioManager::MuteSound(_soundMuted);
    PlayClickSound(gameConfiguration);
    AdjustSoundButton();
}

void GameSettingsMenu::OnMusicClicked() {
    _musicMuted = !_musicMuted;
    PlayClickSound(gameConfiguration);
    GameDataManager::SetMusicMuted(_musicMuted);
    AudioManager::MuteMusic(_musicMuted);
    AdjustMusicButton();
}

void GameSettingsMenu::OnMusicVolumeChanged(std::int32_t percent) {
    PlayerSettings::SetMusicVolume(percent);
    // Reads the volume back after storing it, so the audio follows what the settings actually
    // hold. The cast keeps the division from being done in integers: a volume of half kFullVolume
    // gives 0.5, not 0.
    AudioManager::SetMusicVolume(static_cast<float>(PlayerSettings::GetMusicVolume()) / PlayerSettings::kFullVolume);
}

void GameSettingsMenu::OnSoundVolumeChanged(std::int32_t percent) {
    PlayerSettings::SetSoundVolume(percent);
    AudioManager::SetSoundVolume(static_cast<float>(PlayerSettings::GetSoundVolume()) / PlayerSettings::kFullVolume);
    // Played after the new volume is set, so the player hears a sample at the chosen loudness.
    PlayClickSound(gameConfiguration);
}

// A plain two-way switch that also replaces the scheme choice: a player on System whose game is
// dark ends up on Light, and the desktop is no longer followed.
void GameSettingsMenu::OnDarkModeClicked() {
    _darkModeOn = !_darkModeOn;
    PlayClickSound(gameConfiguration);
    GameDataManager::SetDarkMode(_darkModeOn);
    PlayerSettings::SetColorSchemeChoice(_darkModeOn ? ColorSchemeChoice::Dark : ColorSchemeChoice::Light);
    // Also repaints this screen's background, so the stored dark mode has to be set before it.
    AdjustDarkModeButton();
    AdjustColorSchemeButtons();
    if (GameManager::instance != nullptr) {
        // Both shapes of the main menu: the window may be of the other shape by the time it shows.
        for (GameCanvasController* screen : GameManager::instance->GetCanvasAndTwin(GameCanvasType::MainMenu)) {
            if (auto* mainMenu = dynamic_cast<MainMenuController*>(screen)) {
                mainMenu->PerformAdjustBGColor();
            }
        }
    }
}

void GameSettingsMenu::OnColorSchemeSystemClicked() { ChooseColorScheme(static_cast<int>(ColorSchemeChoice::System)); }

void GameSettingsMenu::OnColorSchemeLightClicked() { ChooseColorScheme(static_cast<int>(ColorSchemeChoice::Light)); }

void GameSettingsMenu::OnColorSchemeDarkClicked() { ChooseColorScheme(static_cast<int>(ColorSchemeChoice::Dark)); }

// Takes the choice as an int and casts it straight back without a range check, so callers must
// pass a ColorSchemeChoice value.
void GameSettingsMenu::ChooseColorScheme(int choice) {
    PlayClickSound(gameConfiguration);
    const auto chosen = static_cast<ColorSchemeChoice>(choice);
    // Must be stored before ApplyChoice, which reads the choice from the settings and takes no
    // argument.
    PlayerSettings::SetColorSchemeChoice(chosen);
    if (ColorSchemeFollower* follower = _colorSchemeFollower.get()) {
        follower->ApplyChoice();
    } else if (const bool dark = chosen == ColorSchemeChoice::Dark; dark != GameDataManager::IsDarkMode()) {
        GameDataManager::SetDarkMode(dark); // no desktop to follow: System is light
    }
    // Needed even after ApplyChoice, which returns early when the scheme stays the same: going
    // from System on a dark desktop to Dark changes no colours, but another button must be marked.
    ShowColorScheme();
    if (GameManager::instance != nullptr) {
        // Covers the case without a follower, where nothing else repaints the main menu; both of
        // its shapes are done.
        for (GameCanvasController* screen : GameManager::instance->GetCanvasAndTwin(GameCanvasType::MainMenu)) {
            if (auto* mainMenu = dynamic_cast<MainMenuController*>(screen)) {
                mainMenu->PerformAdjustBGColor();
            }
        }
    }
}

// Reads dark mode afresh, because ColorSchemeFollower may have changed it while _darkModeOn still
// held the old value.
void GameSettingsMenu::ShowColorScheme() {
    _darkModeOn = GameDataManager::IsDarkMode();
    AdjustDarkModeButton();
    AdjustColorSchemeButtons();
}

// Marks the stored choice, not the resulting scheme: under System on a dark desktop the System
// button is marked, not Dark.
void GameSettingsMenu::AdjustColorSchemeButtons() {
    const ColorSchemeChoice choice = PlayerSettings::GetColorSchemeChoice();
    const std::pair<engine::Image*, ColorSchemeChoice> faces[] = {
        {_colorSchemeSystemFace.get(), ColorSchemeChoice::System},
        {_colorSchemeLightFace.get(), ColorSchemeChoice::Light},
        {_colorSchemeDarkFace.get(), ColorSchemeChoice::Dark},
    };
    for (const auto& [face, which] : faces) {
        if (face != nullptr) {
            face->color = which == choice ? _colorSchemeChosenColor : _colorSchemeOtherColor;
        }
    }
}

void GameSettingsMenu::OnRelaxedClicked() {
    PlayClickSound(gameConfiguration);
    PlayModesData::SetRelaxed(!PlayModesData::IsRelaxed());
    AdjustRelaxedButton();
}

void GameSettingsMenu::OnPivacyPolicyClicked() {
    PlayClickSound(gameConfiguration);
    SetShown(_buttonIconGroup, false);
    const auto* configuration = ConfigurationPart<SettingsMenuConfiguration>(gameConfiguration);
    if (GameManager::instance != nullptr && configuration != nullptr) {
        // Hands over this screen along with the description and address, as the one concerned when
        // the consent panel closes.
        GameManager::instance->DisplayConsentForOpenUrl(configuration->urlDescriptionForPolicyUrl,
                                                        configuration->privacyPolicyUrl, this);
    }
}

void GameSettingsMenu::OnAboutClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::AboutMenu, true);
    }
}

void GameSettingsMenu::OnKeysClicked() {
    PlayClickSound(gameConfiguration);
    if (KeysPanel* panel = _keysPanel.get()) {
        panel->Show();
    }
}

void GameSettingsMenu::AdjustSoundButton() {
    if (_soundMuted) {
        Show(_soundButton, _soundOffIcon, _soundOffColor, N_("Sound Off"));
    } else {
        Show(_soundButton, _soundOnIcon, _soundOnColor, N_("Sound On"));
    }
}

void GameSettingsMenu::AdjustMusicButton() {
    if (_musicMuted) {
        Show(_musicButton, _musicOffIcon, _musicOffColor, N_("Music Off"));
    } else {
        Show(_musicButton, _musicOnIcon, _musicOnColor, N_("Music On"));
    }
}

// Besides the button, repaints the background, so callers that change the scheme need no separate
// call for it.
void GameSettingsMenu::AdjustDarkModeButton() {
    if (_darkModeOn) {
        Show(_darkModeButton, _darkModeOnIcon, _darkModeOnColor, N_("Dark Mode On"));
    } else {
        Show(_darkModeButton, _darkModeOffIcon, _darkModeOffColor, N_("Dark Mode Off"));
    }
    AdjustBGColor();
}

void GameSettingsMenu::AdjustRelaxedButton() {
    if (engine::Text* caption = _relaxedCaption.get()) {
        caption->text = PlayModesData::IsRelaxed() ? N_("Relaxed Mode On") : N_("Relaxed Mode Off");
    }
}

// The number is filled in after translation, so the finished line has to be rebuilt when the
// language changes; without a manager the number is left empty.
void GameSettingsMenu::AdjustVersionLine() {
    if (engine::Text* version = _textVersion.get()) {
        version->text =
            engine::Fill(engine::Tr("Version {version}"), "version",
                         GameManager::instance != nullptr ? GameManager::instance->GetGameVersion() : std::string());
    }
}

void GameSettingsMenu::AdjustLanguageName() {
    engine::Text* name = _languageName.get();
    if (name == nullptr) {
        return;
    }
    const std::string chosen = PlayerSettings::GetLanguage();
    // Null when the stored code is not among the offered languages, and the name then reads
    // System.
    const platform::OfferedLanguage* language = platform::FindOfferedLanguage(chosen);
    // A language is named in its own words, whatever the game speaks; System in the game's.
    name->text = language != nullptr ? std::string(language->name) : std::string(N_("System"));
}

void GameSettingsMenu::OnLanguagePreviousClicked() { StepLanguage(-1); }

void GameSettingsMenu::OnLanguageNextClicked() { StepLanguage(1); }

void GameSettingsMenu::StepLanguage(int step) {
    PlayClickSound(gameConfiguration);
    // System first, then the offered languages, round and round.
    std::vector<std::string> choices{"system"};
    for (const platform::OfferedLanguage& language : platform::OfferedLanguages()) {
        choices.emplace_back(language.code);
    }
    const auto count = static_cast<int>(choices.size());
    const auto found = std::find(choices.begin(), choices.end(), PlayerSettings::GetLanguage());
    // A stored code that is not in the list counts as position 0, System, so stepping on from it
    // reaches the first offered language.
    const int at = found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
    // Adding count before the second remainder handles a negative step, since -1 % 4 is -1 in C++.
    // With 4 choices, stepping back from 0 gives (-1 + 4) % 4 = 3, and stepping on from 3 gives 0.
    const std::string& next = choices[static_cast<std::size_t>(((at + step) % count + count) % count)];
    PlayerSettings::SetLanguage(next);
    // The running game is switched before the lines below are rebuilt, since the version line is
    // translated at the moment it is made.
    if (_languageSetting != nullptr) {
        _languageSetting->Choose(next);
    }
    // The labels follow by themselves; the lines made of a text and a figure are made again.
    AdjustVersionLine();
    AdjustLanguageName();
}

} // namespace zelvoria
