#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "shell/GameConfiguration.h"
#include "shell/IMessageWindow.h"
#include "shell/IModalOverlay.h"

namespace engine {
class Text;
}

namespace zelvoria {

// A one-line message with an alert sound that hides itself after a few seconds. While it is up the
// back key dismisses it and nothing else.
class PanelDisplayMessageWindow : public IMessageWindow, public IModalOverlay {
public:
    engine::Ref<engine::Text> _textMessage;
    SoundClip _errorMessageSound;

    // Each call schedules its own hide; an earlier pending hide is not withdrawn, so a second
    // message shown within the duration goes when the first one's hide runs.
    void DisplayMessage(const std::string& message) override;
    void HidePanel();

    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] bool IsModalOverlayShown() const override;
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::MessageWindow; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return gameObject(); }
    void OnModalOverlayBackPressed() override;
};

} // namespace zelvoria
