#pragma once
// Draws what the simulated ads network shows: a full-screen panel with the ad's caption, its
// countdown and a close button, and the banner strip at the bottom. It lives on a root canvas of
// its own sorted above every screen, so an ad covers the game and takes its taps, as a real one
// does. It also tells the client the size of the canvas, so banners are laid out in canvas units.
//
// With advanceClientClock set it drives the client's manual clock by the frame's duration (the
// one place in a run that does so).
//
// While a full-screen ad is up the back key is the ad's: it does what the close button does, so
// a reward already earned has been reported before the close, and the game under the ad never
// hears the key.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/IModalOverlay.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace platform {
class SimulatedAdsClient;
}

namespace zelvoria {

class SimulatedAdsOverlay final : public engine::Component, public IModalOverlay {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr const char* kCloseCaption = "Close";
    static constexpr const char* kRewardEarnedCaption = "Reward earned";

    platform::SimulatedAdsClient* client = nullptr; // not owned
    bool advanceClientClock = true;
    engine::Ref<engine::GameObject> fullScreenPanel;
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> bannerStrip;

    SimulatedAdsOverlay() = default;
    SimulatedAdsOverlay(const SimulatedAdsOverlay&) = default;

    // Builds the overlay as a new root object with its canvas, panel, texts, button and strip.
    static SimulatedAdsOverlay* Create(platform::SimulatedAdsClient& adsClient);

    // Registers with the game manager as the overlay that owns the back key while an ad is up.
    void Awake() override;
    void OnDestroy() override;
    // Every frame: advance the client's clock if asked, then bring the drawing up to date.
    void Update() override;
    // Without a simulated network it has nothing to draw or drive.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return client == nullptr ? kNoOwnWork : 0; }
    // The close button's click; nothing while the button is not offered yet.
    void OnCloseButtonPressed();

    [[nodiscard]] bool IsModalOverlayShown() const override;
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::FullScreenAd; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return fullScreenPanel.get(); }
    void OnModalOverlayBackPressed() override { OnCloseButtonPressed(); }

private:
    void Refresh();
};

} // namespace zelvoria
