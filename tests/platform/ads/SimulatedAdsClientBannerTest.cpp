/*
 * Drives banners on a client whose clock the test moves with Advance, and reads the result from
 * the overlay state. A banner shows once its ad has arrived, unless it was hidden or destroyed
 * first. The last test feeds an adaptive size back into a banner to check that its rectangle fits
 * the screen.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "SimulatedAdsClientFixture.h"

namespace adsclienttest {
namespace {

TEST_F(SimulatedAdsClientTest, BannerAppearsAtTheBottomOnceLoadedAndFollowsShowHideDestroy) {
    SimulatedAdsClient client;
    auto banner = client.CreateBannerView(kUnitId, AdSize::Banner(), AdPosition::Bottom);
    EXPECT_EQ(banner->GetAdSize(), AdSize::Banner());
    banner->LoadAd(AdRequest{});
    EXPECT_FALSE(client.GetOverlayState().bannerVisible) << "nothing to show before the ad arrives";
    client.Advance(0.5);
    auto state = client.GetOverlayState();
    EXPECT_TRUE(state.bannerVisible);
    // The rectangle is x, y, width, height. It fits a 540 by 960 screen: (540 - 320) / 2 = 110
    // centres it and 960 - 50 = 910 puts it on the bottom edge.
    EXPECT_EQ(state.bannerRect, (AdRect{110, 910, 320, 50}));
    banner->Hide();
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    banner->Show();
    EXPECT_TRUE(client.GetOverlayState().bannerVisible);
    banner->Destroy();
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    // Loading again after Destroy must not bring the banner back, even a full second later.
    banner->LoadAd(AdRequest{});
    client.Advance(1);
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
}

TEST_F(SimulatedAdsClientTest, BannerHiddenBeforeItsAdArrivesStaysHidden) {
    SimulatedAdsClient client;
    auto banner = client.CreateBannerView(kUnitId, AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    banner->Hide();
    client.Advance(0.5);
    EXPECT_FALSE(client.GetOverlayState().bannerVisible);
    banner->Show();
    EXPECT_TRUE(client.GetOverlayState().bannerVisible);
}

TEST_F(SimulatedAdsClientTest, AnchoredAdaptiveSizeFollowsTheScreen) {
    struct Case {
        int screenW, screenH, width;
        AdSize expected;
    };
    // The expected heights fit width * 50 / 320, rounded, then capped at 90 and at 15% of the
    // screen height, but not below 50. So 540 gives 84, 400 gives 62.5 and hence 63, 960 on a 540
    // high screen is cut to 81, and a 300 high screen would allow only 45 and gets 50.
    for (const Case c :
         {Case{540, 960, AdSize::FullWidth, {540, 84, true}}, Case{320, 640, AdSize::FullWidth, {320, 50, true}},
          Case{1080, 1920, AdSize::FullWidth, {1080, 90, true}}, Case{960, 540, AdSize::FullWidth, {960, 81, true}},
          Case{1920, 300, AdSize::FullWidth, {1920, 50, true}}, Case{540, 960, 400, {400, 63, true}}}) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        SimulatedAdsClient client;
        client.SetScreenSize(c.screenW, c.screenH);
        const AdSize size = client.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(c.width);
        EXPECT_EQ(size, c.expected);
        auto banner = client.CreateBannerView(kUnitId, size, AdPosition::Bottom);
        banner->LoadAd(AdRequest{});
        client.Advance(0.5);
        const AdRect rect = client.GetOverlayState().bannerRect;
        EXPECT_EQ(rect.y + rect.height, static_cast<float>(c.screenH));
        EXPECT_EQ(rect.width, static_cast<float>(c.expected.width));
    }
}

} // namespace
} // namespace adsclienttest
