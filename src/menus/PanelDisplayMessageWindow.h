#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "shell/IMessageWindow.h"
#include "shell/IModalOverlay.h"
#include "shell/SoundClip.h"

namespace engine {
class Text;
}

namespace zelvoria {

// A one-line message with an alert sound that hides itself after a few seconds. While it is up the
// back key dismisses it and nothing else. It never hides the button that leaves the screen under
// it, nor any other of its words and buttons: it stands at the nearest height where it lies clear
// of them all, in whatever shape the window has.
class PanelDisplayMessageWindow : public IMessageWindow, public IModalOverlay {
public:
    engine::Ref<engine::Text> _textMessage;
    SoundClip _errorMessageSound;

    // Each call schedules its own hide; an earlier pending hide is not withdrawn, so a second
    // message shown within the duration goes when the first one's hide runs.
    void DisplayMessage(const std::string& message) override;
    void HidePanel();

    void Awake() override;
    // Follows the screen under it (a resize, a twin taking over) while it shows.
    void Update() override;
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }
    void OnDestroy() override;
    [[nodiscard]] bool IsModalOverlayShown() const override;
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::MessageWindow; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return gameObject(); }
    void OnModalOverlayBackPressed() override;

private:
    void KeepClearOfClosingButton();

    // Where the scene put the window; it goes back there whenever nothing is in the way.
    engine::Vector2 _restPosition{0, 0};
};

} // namespace zelvoria
