/*
 * Checks what the player sees of the simulated ads by reading the draw commands of the last frame
 * and the state of the overlay's panels. A test settles the loads, shows an ad and then runs a
 * frame, because the texts it looks for are taken from the list that frame drew. The closing test
 * taps the real button, so the tap, the client and the placement's reports are covered together.
 */
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "engine/Engine.h"

using adstest::AdsScene;
using Strings = std::vector<std::string>;

namespace {

class SimulatedAdsOverlayTest : public AdsScene {
protected:
    // Every text the last frame drew.
    [[nodiscard]] Strings DrawnTexts() const {
        // The draw list mixes several kinds of command; the texts are picked out in drawing order.
        Strings texts;
        for (const auto& command : engine.LastDrawList().commands) {
            if (const auto* text = std::get_if<engine::DrawText>(&command)) {
                texts.push_back(text->text);
            }
        }
        return texts;
    }
    [[nodiscard]] bool Drawn(const std::string& text) const {
        // Matches a whole text, not a part of one, so "5" is not found inside a longer caption.
        const Strings texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(SimulatedAdsOverlayTest, RewardedAdCoversTheGameWithCaptionCountdownAndAWorkingCloseButton) {
    Build();
    SettleLoads();
    EXPECT_FALSE(overlay->fullScreenPanel->activeSelf());
    extraLife->ShowAd();
    Frames(1);
    EXPECT_TRUE(Drawn("Sample rewarded video"));
    EXPECT_TRUE(Drawn("5"));
    Seconds(2.5);
    // About 2.5 seconds are left and 3 is drawn, so the fraction is not cut off.
    EXPECT_TRUE(Drawn("3"));
    EXPECT_TRUE(Drawn(zelvoria::SimulatedAdsOverlay::kCloseCaption));
    // 5.5 seconds in all, past the end of the countdown, so the reward caption has appeared.
    Seconds(3);
    EXPECT_TRUE(Drawn(zelvoria::SimulatedAdsOverlay::kRewardEarnedCaption));
    EXPECT_EQ(Reports(), Strings{"ExtraLife earned"});

    ASSERT_TRUE(engine.Tap(overlay->closeButton.get())) << "the player closes the ad";
    Frames(1);
    EXPECT_EQ(Reports(), (Strings{"ExtraLife earned", "ExtraLife closed"}));
    EXPECT_FALSE(overlay->fullScreenPanel->activeSelf());
    EXPECT_FALSE(Drawn("Sample rewarded video"));
}

TEST_F(SimulatedAdsOverlayTest, TheOverlayIsDrawnAboveEverythingElse) {
    Build();
    SettleLoads();
    interstitial->ShowAd();
    Frames(1);
    const auto& commands = engine.LastDrawList().commands;
    ASSERT_FALSE(commands.empty());
    // The close button's caption belongs to the last root drawn.
    const auto* last = std::get_if<engine::DrawText>(&commands.back());
    // Null when the last command is not a text; the next line would then dereference it.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, zelvoria::SimulatedAdsOverlay::kCloseCaption);
    EXPECT_TRUE(Drawn("Sample interstitial"));
}

TEST_F(SimulatedAdsOverlayTest, BannerStripSitsAtTheBottomOfTheCanvas) {
    Build();
    SettleLoads();
    standardBanner->ShowAd();
    Frames(1);
    ASSERT_TRUE(overlay->bannerStrip->activeSelf());
    EXPECT_TRUE(Drawn("Sample banner"));
    const engine::RectTransform* strip = overlay->bannerStrip->transform();
    const auto corners = strip->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so their differences give the width
    // and height.
    EXPECT_FLOAT_EQ(corners[0].y, 0) << "on the canvas's lower edge";
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 320);
    EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, 50);
    // The strip runs from 110 to 430, and (110 + 430) / 2 = 270, the middle of a canvas 540 wide.
    EXPECT_FLOAT_EQ((corners[0].x + corners[2].x) / 2, 270) << "centred";
    standardBanner->HideAd();
    Frames(1);
    EXPECT_FALSE(overlay->bannerStrip->activeSelf());
}

} // namespace
