#include "menus/PanelDisplayMessageWindow.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

// Room left between the window and the button, so the button's shadow and edge stay in sight.
constexpr float kClearance = 14;

engine::Rect WorldBounds(const engine::RectTransform& transform) {
    const auto corners = transform.GetWorldCorners();
    engine::Vector2 low = corners[0];
    engine::Vector2 high = corners[0];
    for (const engine::Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

void PanelDisplayMessageWindow::DisplayMessage(const std::string& message) {
    engine::Text* label = _textMessage.get();
    if (label == nullptr) {
        return;
    }
    if (!_errorMessageSound.empty()) {
        AudioManager::Play(_errorMessageSound);
    }
    gameObject()->SetActive(true);
    label->gameObject()->SetActive(true);
    label->text = message;
    KeepClearOfClosingButton();
    const float duration =
        GameManager::instance != nullptr ? GameManager::instance->GetPanelDisplayMessageWindowShowDuration() : 3.0f;
    Invoke(&PanelDisplayMessageWindow::HidePanel, duration);
}

void PanelDisplayMessageWindow::Awake() {
    _restPosition = transform()->anchoredPosition;
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void PanelDisplayMessageWindow::Update() { KeepClearOfClosingButton(); }

void PanelDisplayMessageWindow::KeepClearOfClosingButton() {
    engine::RectTransform& own = *transform();
    own.anchoredPosition = _restPosition;
    const GameManager* manager = GameManager::instance;
    const GameCanvasController* screen = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
    const engine::GameObject* button = screen != nullptr ? screen->closingButton.get() : nullptr;
    if (button == nullptr || !button->IsActiveInHierarchy()) {
        return;
    }
    const engine::Rect window = WorldBounds(own);
    engine::Rect keepClear = WorldBounds(*button->transform());
    keepClear = {keepClear.x - kClearance, keepClear.y - kClearance, keepClear.width + 2 * kClearance,
                 keepClear.height + 2 * kClearance};
    if (!Overlap(window, keepClear)) {
        return;
    }
    const engine::RectTransform* parent = own.parent();
    const float parentMiddle = parent != nullptr ? WorldBounds(*parent).center().y : window.center().y;
    const float parentScale = parent != nullptr && parent->lossyScale().y != 0 ? parent->lossyScale().y : 1.0f;
    // Most closing buttons sit at the foot of their screen: the message stands on top of them.
    const float shift =
        keepClear.center().y < parentMiddle ? keepClear.max().y - window.y : keepClear.y - window.max().y;
    own.anchoredPosition.y += shift / parentScale;
}

void PanelDisplayMessageWindow::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

bool PanelDisplayMessageWindow::IsModalOverlayShown() const { return gameObject()->IsActiveInHierarchy(); }

void PanelDisplayMessageWindow::OnModalOverlayBackPressed() {
    CancelInvoke(&PanelDisplayMessageWindow::HidePanel);
    HidePanel();
}

void PanelDisplayMessageWindow::HidePanel() {
    if (!_errorMessageSound.empty()) {
        AudioManager::Stop(_errorMessageSound);
    }
    gameObject()->SetActive(false);
}

} // namespace zelvoria
