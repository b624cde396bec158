#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/GameCanvasController.h"
#include "shell/IPanelConsentForOpenUrlCallbackHandler.h"

namespace engine {
class Text;
}

namespace zelvoria {

class ButtonIcon;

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
    // Relaxed mode: the levels with no countdown and no lives, kept beside the record.
    engine::Ref<engine::Text> _relaxedCaption;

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
    // Recolours this screen at once, and the main menu, which is shown again without repainting.
    void OnDarkModeClicked();
    void OnRelaxedClicked();
    void OnPivacyPolicyClicked();
    // The about screen, with its before-activate call.
    void OnAboutClicked();

private:
    void AdjustSoundButton();
    void AdjustMusicButton();
    void AdjustDarkModeButton();
    void AdjustRelaxedButton();

    bool _soundMuted = false;
    bool _musicMuted = false;
    bool _darkModeOn = false;
};

} // namespace zelvoria
