#pragma once

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "platform/share/DesktopShareSheet.h"
#include "shell/IModalOverlay.h"

namespace zelvoria {

class GameConfiguration;

// The desktop's share sheet as the game draws it: a card over the current screen with a preview
// of the picture, one button per target the sheet offers and Cancel; and, after it closes, a
// short notice. It sits on a root canvas of its own above every screen and takes every tap while
// it is up; the back key is its own then, and cancels it.
class SharePanel final : public engine::Component, public platform::ISharePanel, public IModalOverlay {
public:
    static constexpr int kSortingOrder = 900;

    platform::DesktopShareSheet* sheet = nullptr; // not owned; set by the scene
    engine::Ref<GameConfiguration> gameConfiguration;
    engine::Ref<engine::GameObject> _panelSheet;   // the shade and the card
    engine::Ref<engine::GameObject> _previewFrame; // hidden when there is no picture
    engine::Ref<engine::Image> _imagePreview;
    engine::Ref<engine::Text> _textMessage; // the words that go with the share
    engine::Ref<engine::Button> _buttonCopy;
    engine::Ref<engine::Button> _buttonSavePicture;
    engine::Ref<engine::Button> _buttonEmail;
    engine::Ref<engine::Button> _buttonCancel;
    // Where the first target's button sits on the card and how far apart they are.
    float _firstButtonY = 0;
    float _buttonStep = 0;
    engine::Ref<engine::GameObject> _panelNotice;
    engine::Ref<engine::Text> _textNotice;
    float _noticeDuration = 3.0f;

    SharePanel() = default;
    SharePanel(const SharePanel&) = default;

    // Registers with the game manager as the overlay that owns the back key while the sheet is up.
    void Awake() override;
    void OnDestroy() override;

    // The shared text as the panel shows it: the daily result's coloured squares are emoji the
    // screen's text font has no glyphs for, shown as squares it has (filled, framed, empty).
    [[nodiscard]] static std::string AsTheScreenFontDraws(std::string text);
    void ShowSheet(const platform::ShareContent& content, const engine::SpritePtr& preview,
                   const std::vector<platform::ShareTarget>& targets) override;
    void HideSheet() override;
    void ShowNotice(const std::string& notice) override;
    void HideNotice();
    void Update() override;
    // Its notice follows the screen and toasts under it; they move only as input and other hooks move them.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

    void OnCopyClicked();
    void OnSavePictureClicked();
    void OnEmailClicked();
    void OnCancelClicked();

    [[nodiscard]] bool IsSheetShown() const;

    [[nodiscard]] bool IsModalOverlayShown() const override { return IsSheetShown(); }
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::SharePanel; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return _panelSheet.get(); }
    void OnModalOverlayBackPressed() override { OnCancelClicked(); }

private:
    void Choose(const char* targetId);

    engine::Vector2 _noticeRestPosition{0, 0};
};

} // namespace zelvoria
