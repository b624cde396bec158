#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/IModalOverlay.h"

namespace zelvoria {

class GameConfiguration;

// The keys of the keyboard and the gamepad (the game's one key list), on a card over whatever
// screen is up: F1 opens it from anywhere and closes it again, the settings screen has a button
// for it, and the back key or its own Back button closes it. A running board is paused first, so
// reading the keys costs no time. It sits on a root canvas of its own above every screen.
class KeysPanel final : public engine::Component, public IModalOverlay {
public:
    static constexpr int kSortingOrder = 880;

    engine::Ref<GameConfiguration> gameConfiguration;
    engine::Ref<engine::GameObject> _panel; // the shade and the card

    KeysPanel() = default;
    KeysPanel(const KeysPanel&) = default;

    // Registers with the game manager as the overlay that owns the back key while it is up.
    void Awake() override;
    void OnDestroy() override;
    // F1: opens the panel (unless something else is up over the screen), or closes it.
    void Update() override;
    // F1 is a key, and keys wake a still screen: no work of its own between them.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;
    void OnCloseClicked();

    [[nodiscard]] bool IsModalOverlayShown() const override { return IsShown(); }
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::KeysPanel; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return _panel.get(); }
    void OnModalOverlayBackPressed() override { OnCloseClicked(); }
};

} // namespace zelvoria
