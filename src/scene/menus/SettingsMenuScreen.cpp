#include "engine/Slider.h"

#include "engine/Translation.h"
#include "menus/ButtonIcon.h"
#include "menus/GameSettingsMenu.h"
#include "menus/HowToPlayPanel.h"
#include "menus/VolumeSlider.h"
#include "scene/SceneContext.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/PointerWords.h"

namespace zelvoria {

namespace {

// Shared by sound and music when off, and also the starting colour of a new switch.
constexpr engine::Color kSwitchOff{0.62f, 0.64f, 0.70f, 1};
constexpr engine::Color kDarkModeOn{0.29f, 0.27f, 0.62f, 1};

// A switch: a tinted square with the icon, and its state written below.
ButtonIcon* Switch(engine::GameObject* parent, const std::string& name, float offsetX) {
    const engine::Vector2 face{146, 146};
    engine::GameObject* object = ui::Box(parent, name, {0.5f, 0.70f}, {offsetX, 0}, {160, 200});
    object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<ButtonIcon>();
    engine::GameObject* shadow = ui::Box(object, "Shadow", {0.5f, 1}, {0, -face.y / 2 - 5}, face);
    ui::RoundedFill(shadow, face, 32, ui::theme::kShadow);
    engine::GameObject* background = ui::Box(object, "Background", {0.5f, 1}, {0, -face.y / 2}, face);
    button->_bgImage = ui::RoundedFill(background, face, 32, kSwitchOff, true);
    button->_iconImage = ui::IconImage(background, "Icon", MenuIcon::SoundOn, {0.5f, 0.5f}, {0, 0}, 84, {1, 1, 1, 1});
    button->_textBottom = ui::InkLabel(object, "TextBottom", "", 19, {0.5f, 0}, {0, 22}, {172, 40}, true);
    button->_showTextBottom = true;
    return button;
}

// A volume row: its name, a step down, the bar the player presses along, a step up and the
// percentage.
VolumeSlider* VolumeRow(engine::GameObject* parent, const std::string& name, const std::string& caption,
                        float anchorY) {
    engine::GameObject* row = ui::Box(parent, name, {0.5f, anchorY}, {0, 0}, {484, 44});
    // The bar takes presses over the row's whole height; the track drawn in it is thinner. Its
    // press handler is on the bar alone, so the step buttons keep theirs.
    engine::GameObject* bar = ui::Box(row, "Bar", {0, 0.5f}, {252, 0}, {200, 44});
    ui::Fill(bar, {0, 0, 0, 0}, true);
    auto* volume = bar->AddComponent<VolumeSlider>();
    engine::Text* label = ui::InkLabel(row, "TextName", caption, 21, {0, 0.5f}, {44, 0}, {112, 40}, true);
    label->alignment = engine::TextAnchor::MiddleLeft;

    ui::PillStyle step;
    step.background = ui::theme::kSlate;
    step.fontSize = 22;
    step.radius = 14;
    engine::Button* down = ui::PillButton(row, "ButtonVolumeDown", "\u2212", {0, 0.5f}, {122, 0}, {44, 40}, step);
    ui::OnClick(down, volume, &VolumeSlider::OnStepDownClicked);

    engine::GameObject* track = ui::Box(bar, "Track", {0.5f, 0.5f}, {0, 0}, {200, 14});
    ui::RoundedFill(track, {200, 14}, 7, {0.80f, 0.78f, 0.74f, 1});
    engine::GameObject* fill = ui::Stretch(track, "Fill");
    ui::Fill(fill, ui::palette::kAccentDark);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->fillRect = fill->transform();
    slider->SetValue(100);
    volume->_slider = slider;

    engine::Button* up = ui::PillButton(row, "ButtonVolumeUp", "+", {0, 0.5f}, {382, 0}, {44, 40}, step);
    ui::OnClick(up, volume, &VolumeSlider::OnStepUpClicked);
    volume->_textValue = ui::InkLabel(row, "TextValue", "100 %", 20, {1, 0.5f}, {-36, 0}, {72, 40}, true);
    volume->_textValue->alignment = engine::TextAnchor::MiddleRight;
    return volume;
}

} // namespace

GameCanvasController* BuildGameSettingsMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "GameSettingsMenu");
    auto* controller = parts.screen->AddComponent<GameSettingsMenu>();
    controller->canvasType = GameCanvasType::GameSettingsMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    ui::ScreenTitle(parts.screen, "Settings", 0.9f, 56);
    controller->_textVersion =
        ui::InkLabel(parts.screen, "TextVersion", "Version", 20, {0.5f, 0.03f}, {0, 0}, {400, 34}, false, true);

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    controller->_buttonIconGroup = group;
    ui::InkLabel(group, "Hint", ui::PointerWords(context.services.platform, "Tap a switch to change it"), 24,
                 {0.5f, 0.835f}, {0, 0}, {480, 40}, false, true);

    ButtonIcon* sound = Switch(group, "ButtonSound", -170);
    ui::OnClick(sound->GetComponent<engine::Button>(), controller, &GameSettingsMenu::OnSoundClicked);
    controller->_soundButton = sound;
    controller->_soundOnIcon = MenuIcons::Icon(MenuIcon::SoundOn);
    controller->_soundOnColor = ui::palette::kGood;
    controller->_soundOffIcon = MenuIcons::Icon(MenuIcon::SoundOff);
    controller->_soundOffColor = kSwitchOff;

    ButtonIcon* music = Switch(group, "ButtonMusic", 0);
    ui::OnClick(music->GetComponent<engine::Button>(), controller, &GameSettingsMenu::OnMusicClicked);
    controller->_musicButton = music;
    controller->_musicOnIcon = MenuIcons::Icon(MenuIcon::MusicOn);
    controller->_musicOnColor = ui::palette::kCalm;
    controller->_musicOffIcon = MenuIcons::Icon(MenuIcon::MusicOff);
    controller->_musicOffColor = kSwitchOff;

    ButtonIcon* darkMode = Switch(group, "ButtonDarkMode", 170);
    ui::OnClick(darkMode->GetComponent<engine::Button>(), controller, &GameSettingsMenu::OnDarkModeClicked);
    controller->_darkModeButton = darkMode;
    controller->_darkModeOnIcon = MenuIcons::Icon(MenuIcon::Moon);
    controller->_darkModeOnColor = kDarkModeOn;
    controller->_darkModeOffIcon = MenuIcons::Icon(MenuIcon::Sun);
    controller->_darkModeOffColor = ui::theme::kGold;

    VolumeSlider* musicVolume = VolumeRow(group, "MusicVolume", "Music", 0.517f);
    musicVolume->onVolumeChanged.AddListener(controller, &GameSettingsMenu::OnMusicVolumeChanged);
    controller->_musicVolumeSlider = musicVolume;
    VolumeSlider* soundVolume = VolumeRow(group, "SoundVolume", "Sound", 0.565f);
    soundVolume->onVolumeChanged.AddListener(controller, &GameSettingsMenu::OnSoundVolumeChanged);
    controller->_soundVolumeSlider = soundVolume;

    // The colour scheme: the desktop's, or the player's own.
    engine::GameObject* schemes = ui::Box(group, "ColorScheme", {0.5f, 0.469f}, {0, 0}, {484, 44});
    engine::Text* schemeName = ui::InkLabel(schemes, "TextName", "Theme", 21, {0, 0.5f}, {44, 0}, {112, 40}, true);
    schemeName->alignment = engine::TextAnchor::MiddleLeft;
    // Dark enough for the white caption (5.6:1).
    controller->_colorSchemeChosenColor = {0.66f, 0.30f, 0.05f, 1};
    controller->_colorSchemeOtherColor = ui::theme::kSlate;
    const struct {
        const char* name;
        const char* caption;
        float x;
        void (GameSettingsMenu::*onClick)();
        engine::Ref<engine::Image> GameSettingsMenu::*face;
    } kSchemes[] = {
        {"ButtonSystem", N_("System"), 168, &GameSettingsMenu::OnColorSchemeSystemClicked,
         &GameSettingsMenu::_colorSchemeSystemFace},
        {"ButtonLight", N_("Light"), 290, &GameSettingsMenu::OnColorSchemeLightClicked,
         &GameSettingsMenu::_colorSchemeLightFace},
        {"ButtonDark", N_("Dark"), 412, &GameSettingsMenu::OnColorSchemeDarkClicked,
         &GameSettingsMenu::_colorSchemeDarkFace},
    };
    for (const auto& scheme : kSchemes) {
        ui::PillStyle style;
        style.background = ui::theme::kSlate;
        style.fontSize = 19;
        style.radius = 14;
        engine::Button* button =
            ui::PillButton(schemes, scheme.name, scheme.caption, {0, 0.5f}, {scheme.x, 0}, {112, 40}, style);
        ui::OnClick(button, controller, scheme.onClick);
        controller->*scheme.face =
            button->gameObject()->transform()->Find("Face")->gameObject()->GetComponent<engine::Image>();
    }

    // The pages and the slideshow two by two, under the volumes.
    const engine::Vector2 pill{240, 64};
    ui::PillStyle policy;
    policy.background = ui::palette::kCalm;
    policy.icon = MenuIcon::Info;
    policy.fontSize = 20;
    ui::OnClick(ui::PillButton(group, "ButtonPrivacyPolicy", "Privacy Policy", {0.5f, 0.36f}, {-126, 0}, pill, policy),
                controller, &GameSettingsMenu::OnPivacyPolicyClicked);
    ui::PillStyle about;
    about.background = ui::theme::kPurple;
    about.icon = MenuIcon::Info;
    about.fontSize = 20;
    ui::OnClick(ui::PillButton(group, "ButtonAbout", "About", {0.5f, 0.36f}, {126, 0}, pill, about), controller,
                &GameSettingsMenu::OnAboutClicked);
    ui::PillStyle howToPlay;
    howToPlay.background = ui::palette::kGood;
    howToPlay.icon = MenuIcon::Play;
    howToPlay.fontSize = 20;
    engine::Button* howToPlayButton =
        ui::PillButton(group, "ButtonHowToPlay", "How to Play", {0.5f, 0.275f}, {-126, 0}, pill, howToPlay);
    ui::PillStyle keys;
    keys.background = ui::theme::kSlate;
    keys.icon = MenuIcon::Info;
    keys.fontSize = 20;
    ui::OnClick(ui::PillButton(group, "ButtonKeys", "Keys", {0.5f, 0.275f}, {126, 0}, pill, keys), controller,
                &GameSettingsMenu::OnKeysClicked);
    // Relaxed mode, a setting of how the levels play rather than of the device, shares the last row
    // with Back, so the band above them stays free for a message.
    ui::PillStyle relaxed;
    relaxed.background = ui::theme::kPurple;
    relaxed.fontSize = 20;
    engine::Button* relaxedButton =
        ui::PillButton(group, "ButtonRelaxedMode", "Relaxed Mode Off", {0.5f, 0.1f}, {126, 0}, pill, relaxed);
    ui::OnClick(relaxedButton, controller, &GameSettingsMenu::OnRelaxedClicked);
    controller->_relaxedCaption = relaxedButton->gameObject()->GetComponentInChildren<engine::Text>();
    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton = ui::PillButton(group, "ButtonBack", "Back", {0.5f, 0.1f}, {-126, 0}, pill, back);
    ui::OnClick(backButton, controller, &GameSettingsMenu::OnCancelClicked);
    controller->closingButton = backButton->gameObject();
    // The language, stepped through with the two arrows, under the theme.
    engine::GameObject* language = ui::Box(group, "Language", {0.5f, 0.421f}, {0, 0}, {484, 44});
    engine::Text* languageCaption =
        ui::InkLabel(language, "TextName", "Language", 21, {0, 0.5f}, {48, 0}, {120, 40}, true);
    languageCaption->alignment = engine::TextAnchor::MiddleLeft;
    ui::PillStyle arrow;
    arrow.background = ui::theme::kSlate;
    arrow.fontSize = 22;
    arrow.radius = 14;
    ui::OnClick(ui::PillButton(language, "ButtonLanguagePrevious", "\u2039", {0, 0.5f}, {150, 0}, {44, 40}, arrow),
                controller, &GameSettingsMenu::OnLanguagePreviousClicked);
    controller->_languageName =
        ui::InkLabel(language, "TextLanguage", "System", 20, {0, 0.5f}, {296, 0}, {236, 40}, true);
    ui::OnClick(ui::PillButton(language, "ButtonLanguageNext", "\u203a", {0, 0.5f}, {442, 0}, {44, 40}, arrow),
                controller, &GameSettingsMenu::OnLanguageNextClicked);
    controller->_languageSetting = context.services.languageSetting;

    ui::OnClick(howToPlayButton, AddHowToPlayLauncher(context, parts.screen, false), &PanelLauncher::Open);
    return controller;
}

} // namespace zelvoria
