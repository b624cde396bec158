#pragma once

namespace engine {
class GameObject;
}

namespace zelvoria {

// Where an overlay sits among the others: when several are up, the highest takes the back key.
enum class ModalOverlayLayer {
    LoadingPanel,
    ConsentPanel,
    SharePanel,
    KeysPanel,
    MessageWindow,
    FullScreenAd,
};

// Something drawn over the screens that, while it is up, the back key belongs to alone: the screen
// under it never hears that key (a full-screen ad, a panel waiting for the player's answer), and
// the keyboard focus stays among its own buttons. An
// overlay registers itself with GameManager::RegisterModalOverlay while it exists and withdraws
// before it goes.
class IModalOverlay {
public:
    virtual ~IModalOverlay() = default;
    // Whether the overlay is up now; asked when the back key goes down.
    [[nodiscard]] virtual bool IsModalOverlayShown() const = 0;
    [[nodiscard]] virtual ModalOverlayLayer GetModalOverlayLayer() const = 0;
    // What is drawn while it is up, the buttons it offers included: the arrow keys stay inside.
    // When it offers none the focus rests on the whole of it, and Return answers it as the back
    // key does.
    [[nodiscard]] virtual engine::GameObject* GetModalOverlayObject() const = 0;
    // The back key went down while this overlay was the highest one up.
    virtual void OnModalOverlayBackPressed() = 0;
};

} // namespace zelvoria
