/*
 * Draws the share sheet's card and the notice that may follow it, and passes the player's choice
 * back to the sheet. ShowSheet fills the card and lays out the buttons. The click handlers report
 * a target or a cancel to the sheet, which is not owned and may be null. The notice has its own
 * timer and is placed anew in Update while it shows.
 */
#include "menus/SharePanel.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/RectTransform.h"
#include "menus/ClearSpot.h"
#include "menus/MenuSounds.h"
#include "menus/ToastPresenter.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
} // namespace

void SharePanel::Awake() {
    if (const engine::GameObject* notice = _panelNotice.get()) {
        // Taken before Update first moves the notice, so later placements have a fixed starting
        // point.
        _noticeRestPosition = notice->transform()->anchoredPosition;
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void SharePanel::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
    if (sheet != nullptr) {
        // The sheet is not owned here, so its link back to this panel is cleared before the panel
        // goes.
        sheet->SetPanel(nullptr);
    }
}

std::string SharePanel::AsTheScreenFontDraws(std::string text) {
    const std::pair<std::string_view, std::string_view> marks[] = {
        {"\xF0\x9F\x9F\xA9", "\xE2\x96\xA0"}, // green square -> black square
        {"\xF0\x9F\x9F\xA8", "\xE2\x96\xA3"}, // yellow square -> square in a square
        {"\xE2\xAC\x9B", "\xE2\x96\xA1"},     // large black square -> white square
    };
    for (const auto& [emoji, shape] : marks) {
        // The search resumes behind the inserted shape, whose length differs from that of some
        // emoji: a four-byte square at index 0 becomes three bytes, and the next search starts at
        // 3.
        for (std::size_t at = text.find(emoji); at != std::string::npos; at = text.find(emoji, at + shape.size())) {
            text.replace(at, emoji.size(), shape);
        }
    }
    return text;
}

void SharePanel::ShowSheet(const platform::ShareContent& content, const engine::SpritePtr& preview,
                           const std::vector<platform::ShareTarget>& targets) {
    HideNotice();
    if (engine::Image* image = _imagePreview.get()) {
        image->sprite = preview;
    }
    SetShown(_previewFrame.get(), preview != nullptr);
    if (engine::Text* message = _textMessage.get()) {
        // Only this displayed copy has its squares exchanged; the content itself is left as it
        // was.
        message->text = AsTheScreenFontDraws(platform::DesktopShareSheet::ClipboardText(content));
    }
    const std::pair<const char*, engine::Button*> buttons[] = {
        {platform::DesktopShareSheet::kClipboardTarget, _buttonCopy.get()},
        {platform::DesktopShareSheet::kPicturesTarget, _buttonSavePicture.get()},
        {platform::DesktopShareSheet::kEmailTarget, _buttonEmail.get()},
    };
    // All target buttons start hidden, so one that is missing from this list does not linger from
    // an earlier showing.
    for (const auto& [id, button] : buttons) {
        if (button != nullptr) {
            button->gameObject()->SetActive(false);
        }
    }
    // The offered targets stack from the top in the sheet's order; Cancel keeps its place.
    float y = _firstButtonY;
    // The height moves on only when a button matches, so a target without one leaves no gap. With
    // a first height of 40 and a step of 30, two matched targets stand at 40 and 10.
    for (const platform::ShareTarget& target : targets) {
        for (const auto& [id, button] : buttons) {
            if (button != nullptr && target.id == id) {
                button->gameObject()->SetActive(true);
                button->transform()->anchoredPosition.y = y;
                y -= _buttonStep;
            }
        }
    }
    SetShown(_panelSheet.get(), true);
}

void SharePanel::HideSheet() {
    SetShown(_panelSheet.get(), false);
    if (engine::Image* image = _imagePreview.get()) {
        image->sprite = nullptr; // the picture is not kept once the sheet is gone
    }
}

void SharePanel::ShowNotice(const std::string& notice) {
    if (engine::Text* text = _textNotice.get()) {
        text->text = notice;
    }
    SetShown(_panelNotice.get(), true);
    // A newer notice gets its whole time.
    CancelInvoke(&SharePanel::HideNotice);
    Invoke(&SharePanel::HideNotice, _noticeDuration);
}

void SharePanel::HideNotice() { SetShown(_panelNotice.get(), false); }

void SharePanel::Update() {
    engine::GameObject* notice = _panelNotice.get();
    const GameManager* manager = GameManager::instance;
    if (notice == nullptr || !notice->activeSelf() || manager == nullptr) {
        return;
    }
    // The sheet closes on the level screen and the game goes on to the pause screen: the notice
    // follows whichever screen is under it, and stands clear of a toast said at the same time.
    const GameCanvasController* screen = manager->GetLastActiveCanvas();
    // The manager may hold another kind of presenter or none; the cast then gives null and no
    // toast is kept clear of.
    const auto* toasts = dynamic_cast<const ToastPresenter*>(manager->_toastPresenter.get());
    PlaceClearOf(*notice->transform(), _noticeRestPosition, screen != nullptr ? screen->gameObject() : nullptr,
                 screen != nullptr ? screen->closingButton.get() : nullptr,
                 toasts != nullptr ? toasts->GetShownToast() : nullptr);
}

bool SharePanel::IsSheetShown() const {
    const engine::GameObject* panel = _panelSheet.get();
    // A missing panel counts as not shown. IsModalOverlayShown gives this same answer, so the
    // notice alone never makes the overlay count as up.
    return panel != nullptr && panel->activeSelf();
}

void SharePanel::OnCopyClicked() { Choose(platform::DesktopShareSheet::kClipboardTarget); }

void SharePanel::OnSavePictureClicked() { Choose(platform::DesktopShareSheet::kPicturesTarget); }

void SharePanel::OnEmailClicked() { Choose(platform::DesktopShareSheet::kEmailTarget); }

void SharePanel::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (sheet != nullptr) {
        // With a sheet, the cancel is reported to it and hiding the card is left to it; without
        // one the panel must hide itself.
        sheet->Cancel();
    } else {
        HideSheet();
    }
}

// The three target buttons meet here. Hiding the card is not done in this method, and without a
// sheet a click only makes its sound.
void SharePanel::Choose(const char* targetId) {
    PlayClickSound(gameConfiguration);
    if (sheet != nullptr) {
        sheet->Choose(targetId);
    }
}

} // namespace zelvoria
