/*
 * Builds the view of the simulated ads and keeps it in step with the client, which holds the real
 * state. Create assembles the objects and wires the close button. From then on Update moves the
 * client's clock and Refresh copies the client's state into the panel, texts, button and strip.
 * Input goes the other way: a close press is passed to the client, and the drawing follows
 * whatever state results.
 */
#include "ads/SimulatedAdsOverlay.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/ads/SimulatedAdsClient.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

// Anchors on opposite corners with a zero size delta make the rect fill its parent and follow its
// size.
void Stretch(engine::RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
}

engine::Text* AddLabel(engine::GameObject* parent, const char* name, float fontSize, engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Stretch(*object->transform());
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    // The label lies over its parent, so it must not take the taps meant for a button beneath it.
    text->raycastTarget = false;
    return text;
}

} // namespace

SimulatedAdsOverlay* SimulatedAdsOverlay::Create(platform::SimulatedAdsClient& adsClient) {
    engine::GameObject* root = engine::GameObject::Create("SimulatedAdsOverlay");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    // First, so that a full-screen ad covers it.
    engine::GameObject* banner = engine::GameObject::Create("BannerStrip", root);
    engine::RectTransform* bannerRect = banner->transform();
    // Anchor and pivot both sit at the lower-left corner, so anchoredPosition is the strip's own
    // lower-left corner in canvas units. The conversion in Refresh relies on this.
    bannerRect->anchorMin = {0, 0};
    bannerRect->anchorMax = {0, 0};
    bannerRect->pivot = {0, 0};
    banner->AddComponent<engine::Image>()->color = {0.95f, 0.95f, 0.82f, 1};
    AddLabel(banner, "Label", 22, {0.2f, 0.2f, 0.2f, 1})->text =
        std::string(platform::SimulatedAdsClient::kBannerCaption);

    engine::GameObject* panel = engine::GameObject::Create("FullScreenAd", root);
    Stretch(*panel->transform());
    panel->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 1};

    engine::Text* caption = AddLabel(panel, "Caption", 40, {1, 1, 1, 1});
    caption->bold = true;
    // Only the vertical anchors narrow the stretched label. On a canvas 1000 units high the
    // caption spans 600 to 750 from the bottom and the countdown 400 to 600, so they do not
    // overlap.
    caption->transform()->anchorMin = {0, 0.6f};
    caption->transform()->anchorMax = {1, 0.75f};
    engine::Text* countdown = AddLabel(panel, "Countdown", 72, {1, 0.85f, 0.3f, 1});
    countdown->transform()->anchorMin = {0, 0.4f};
    countdown->transform()->anchorMax = {1, 0.6f};

    engine::GameObject* close = engine::GameObject::Create("CloseButton", panel);
    engine::RectTransform* closeRect = close->transform();
    // Pinned by its top-right corner, 24 units in from both edges. On a 1280 by 720 canvas it
    // covers x 1116 to 1256 and y 632 to 696, counted from the lower left.
    closeRect->anchorMin = {1, 1};
    closeRect->anchorMax = {1, 1};
    closeRect->pivot = {1, 1};
    closeRect->anchoredPosition = {-24, -24};
    closeRect->sizeDelta = {140, 64};
    close->AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.88f, 1};
    auto* button = close->AddComponent<engine::Button>();
    AddLabel(close, "Label", 28, {0.1f, 0.1f, 0.1f, 1})->text = kCloseCaption;

    auto* overlay = root->AddComponent<SimulatedAdsOverlay>();
    // Until this assignment client is null, a state in which the methods that use it do nothing or
    // report no ad.
    overlay->client = &adsClient;
    overlay->fullScreenPanel = panel;
    overlay->captionText = caption;
    overlay->countdownText = countdown;
    overlay->closeButton = close;
    overlay->bannerStrip = banner;
    button->onClick.AddListener(overlay, &SimulatedAdsOverlay::OnCloseButtonPressed);
    // Sets the parts to the client's present state at once, so the panel does not stay up without
    // an ad until the first Update.
    overlay->Refresh();
    return overlay;
}

void SimulatedAdsOverlay::Awake() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void SimulatedAdsOverlay::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

bool SimulatedAdsOverlay::IsModalOverlayShown() const {
    // The network's own state, not the panel's: the panel catches up only in this component's
    // update, which may come after the back key has been read in the frame.
    return client != nullptr &&
           client->GetOverlayState().fullScreen != platform::SimulatedAdsClient::FullScreenKind::None;
}

void SimulatedAdsOverlay::Update() {
    if (client == nullptr) {
        return;
    }
    if (advanceClientClock) {
        // The clock moves before the redraw, so the countdown and close button reflect this
        // frame's time. With advanceClientClock off, the overlay still redraws but leaves the
        // clock to others.
        client->Advance(engine::Time::deltaTime());
    }
    Refresh();
}

void SimulatedAdsOverlay::OnCloseButtonPressed() {
    // Reached by both the button's click and the back key. The client decides whether the press
    // counts; if it does, the redraw happens now instead of at the next Update.
    if (client != nullptr && client->PressClose()) {
        Refresh();
    }
}

void SimulatedAdsOverlay::Refresh() {
    if (client == nullptr) {
        return;
    }
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const engine::Vector2 canvasSize = engine::Canvas::SizeFor(canvas);
    // The size goes in before the state is read, so the banner rectangle below is laid out for the
    // present canvas, even just after a resize.
    client->SetScreenSize(static_cast<int>(std::lround(canvasSize.x)), static_cast<int>(std::lround(canvasSize.y)));
    const platform::SimulatedAdsClient::OverlayState state = client->GetOverlayState();

    const bool fullScreen = state.fullScreen != platform::SimulatedAdsClient::FullScreenKind::None;
    if (engine::GameObject* panel = fullScreenPanel.get()) {
        panel->SetActive(fullScreen);
    }
    // Each part is checked separately, so a missing one does not stop the others from updating.
    // While no ad is up the texts keep their old content, hidden with the panel.
    if (fullScreen) {
        if (engine::Text* caption = captionText.get()) {
            caption->text = state.caption;
        }
        if (engine::Text* countdown = countdownText.get()) {
            const bool rewarded = state.fullScreen == platform::SimulatedAdsClient::FullScreenKind::Rewarded;
            if (!state.countdownEnded) {
                // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second reads
                // 1 instead of 0.
                countdown->text = std::to_string(static_cast<int>(std::ceil(state.secondsLeft)));
            } else {
                countdown->text = rewarded ? kRewardEarnedCaption : "";
            }
        }
        if (engine::GameObject* close = closeButton.get()) {
            close->SetActive(state.closeAvailable);
        }
    }

    if (engine::GameObject* banner = bannerStrip.get()) {
        banner->SetActive(state.bannerVisible);
        if (state.bannerVisible) {
            // The client measures from the top-left corner downwards; the canvas from the
            // lower-left corner upwards.
            engine::RectTransform* rect = banner->transform();
            const platform::AdRect& r = state.bannerRect;
            // The strip's lower edge is y plus height below the top. On a canvas 960 high, a
            // banner at y 900 and 50 high gets 960 - 900 - 50 = 10 units above the bottom.
            rect->anchoredPosition = {r.x, canvasSize.y - r.y - r.height};
            rect->sizeDelta = {r.width, r.height};
        }
    }
}

} // namespace zelvoria
