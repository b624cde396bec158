#include "menus/ButtonIcon.h"
#include "menus/GameSettingsMenu.h"
#include "menus/HowToPlayPanel.h"
#include "scene/SceneContext.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/PointerWords.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

constexpr engine::Color kSwitchOff{0.62f, 0.64f, 0.70f, 1};
constexpr engine::Color kDarkModeOn{0.29f, 0.27f, 0.62f, 1};

// A switch: a tinted square with the icon, and its state written below.
ButtonIcon* Switch(engine::GameObject* parent, const std::string& name, float offsetX) {
    const engine::Vector2 face{146, 146};
    engine::GameObject* object = ui::Box(parent, name, {0.5f, 0.64f}, {offsetX, 0}, {160, 200});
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
                 {0.5f, 0.79f}, {0, 0}, {480, 40}, false, true);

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

    // Relaxed mode sits under the switches: a setting of how the levels play, not of the device. The
    // two pages share a row below it, so the band under the switches stays free for a message.
    ui::PillStyle relaxed;
    relaxed.background = ui::theme::kPurple;
    engine::Button* relaxedButton =
        ui::PillButton(group, "ButtonRelaxedMode", "Relaxed Mode Off", {0.5f, 0.40f}, {0, 0}, {340, 80}, relaxed);
    ui::OnClick(relaxedButton, controller, &GameSettingsMenu::OnRelaxedClicked);
    controller->_relaxedCaption = relaxedButton->gameObject()->GetComponentInChildren<engine::Text>();

    ui::PillStyle policy;
    policy.background = ui::palette::kCalm;
    ui::OnClick(
        ui::PillButton(group, "ButtonPrivacyPolicy", "Privacy Policy", {0.5f, 0.30f}, {-90, 0}, {250, 80}, policy),
        controller, &GameSettingsMenu::OnPivacyPolicyClicked);
    ui::PillStyle about;
    about.background = ui::theme::kPurple;
    ui::OnClick(ui::PillButton(group, "ButtonAbout", "About", {0.5f, 0.30f}, {135, 0}, {170, 80}, about), controller,
                &GameSettingsMenu::OnAboutClicked);
    ui::PillStyle howToPlay;
    howToPlay.background = ui::palette::kGood;
    howToPlay.icon = MenuIcon::Play;
    engine::Button* howToPlayButton =
        ui::PillButton(group, "ButtonHowToPlay", "How to Play", {0.5f, 0.20f}, {0, 0}, {340, 80}, howToPlay);
    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton = ui::PillButton(group, "ButtonBack", "Back", {0.5f, 0.1f}, {0, 0}, {220, 80}, back);
    ui::OnClick(backButton, controller, &GameSettingsMenu::OnCancelClicked);
    controller->closingButton = backButton->gameObject();
    ui::OnClick(howToPlayButton, AddHowToPlayLauncher(context, parts.screen, false), &PanelLauncher::Open);
    return controller;
}

} // namespace zelvoria
