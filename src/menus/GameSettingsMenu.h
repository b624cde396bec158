#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/GameCanvasController.h"
#include "shell/IPanelConsentForOpenUrlCallbackHandler.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace platform {
class ILanguageSetting;
} // namespace platform

namespace zelvoria {

class ButtonIcon;
class ColorSchemeFollower;
class KeysPanel;
class VolumeSlider;

// Sound, music and dark mode switches, the version line and the privacy policy page. Every
// switch is stored in the player record at once and takes effect at once.
class GameSettingsMenu : public GameCanvasController, public IPanelConsentForOpenUrlCallbackHandler {
public:
    engine::Ref<engine::Text> _textVersion;
    engine::Ref<engine::GameObject> _buttonIconGroup; // hidden while the consent panel is up
    engine::Ref<ButtonIcon> _soundButton;
    engine::SpritePtr _soundOnIcon;
    engine::Color _soundOnColor{};
    engine::SpritePtr _soundOffIcon;
    engine::Color _soundOffColor{};
    engine::Ref<ButtonIcon> _musicButton;
    engine::SpritePtr _musicOnIcon;
    engine::Color _musicOnColor{};
    engine::SpritePtr _musicOffIcon;
    engine::Color _musicOffColor{};
    engine::Ref<ButtonIcon> _darkModeButton;
    engine::SpritePtr _darkModeOnIcon;
    engine::Color _darkModeOnColor{};
    engine::SpritePtr _darkModeOffIcon;
    engine::Color _darkModeOffColor{};
    // The player's volumes, beside the switches; a muted sound keeps its volume for later.
    engine::Ref<VolumeSlider> _musicVolumeSlider;
    engine::Ref<VolumeSlider> _soundVolumeSlider;
    engine::Ref<KeysPanel> _keysPanel; // set by the scene; none: the Keys button does nothing
    // System / Light / Dark: the faces of the three buttons, the chosen one in its own colour.
    engine::Ref<engine::Image> _colorSchemeSystemFace;
    engine::Ref<engine::Image> _colorSchemeLightFace;
    engine::Ref<engine::Image> _colorSchemeDarkFace;
    engine::Color _colorSchemeChosenColor{};
    engine::Color _colorSchemeOtherColor{};
    engine::Ref<ColorSchemeFollower> _colorSchemeFollower; // set by the scene
    // Relaxed mode: the levels with no countdown and no lives, kept beside the record.
    engine::Ref<engine::Text> _relaxedCaption;
    // The language: System (the desktop's) or one of the offered ones, each named in its own words.
    engine::Ref<engine::Text> _languageName;
    platform::ILanguageSetting* _languageSetting = nullptr; // set by the scene; none: only kept

    // First activation: the version line, and the switches as the player record has them. From
    // then on this screen is the only place that changes them, so its copies stay in step.
    void Start() override;

    void OnBeforeActivateCanvas() override { AdjustBGColor(); }
    void OnBeforeDeactivateCanvas() override {}
    // Closes an open consent panel first, as the main menu does; otherwise back to the main menu.
    void OnBackButtonPressed() override;
    void OnPanelConsentForOpenUrlClosed() override;

    void OnCancelClicked();
    // Muting silences the click of the switch itself; unmuting plays it.
    void OnSoundClicked();
    void OnMusicClicked();
    // Stored at once and given to the audio manager; the effects' click is heard at the new volume.
    void OnMusicVolumeChanged(std::int32_t percent);
    void OnSoundVolumeChanged(std::int32_t percent);
    // Recolours this screen at once, and the main menu, which is shown again without repainting.
    // Choosing with the switch is choosing Light or Dark: the desktop is no longer followed.
    void OnDarkModeClicked();
    // System follows the desktop's preference; Light and Dark are the switch's two states.
    void OnColorSchemeSystemClicked();
    void OnColorSchemeLightClicked();
    void OnColorSchemeDarkClicked();
    // The dark mode switch and the three buttons as the record and the choice now have them.
    void ShowColorScheme();
    void OnRelaxedClicked();
    // Steps through System and the offered languages; every screen speaks the new one from its
    // next frame, and the choice is kept beside the record.
    void OnLanguagePreviousClicked();
    void OnLanguageNextClicked();
    void OnPivacyPolicyClicked();
    // The about screen, with its before-activate call.
    void OnAboutClicked();
    // The keys of the keyboard and the gamepad, over this screen.
    void OnKeysClicked();

private:
    void AdjustSoundButton();
    void AdjustMusicButton();
    void AdjustDarkModeButton();
    void AdjustColorSchemeButtons();
    void ChooseColorScheme(int choice);
    void AdjustRelaxedButton();
    void AdjustVersionLine();
    void AdjustLanguageName();
    void StepLanguage(int step);

    bool _soundMuted = false;
    bool _musicMuted = false;
    bool _darkModeOn = false;
};

} // namespace zelvoria
