/*
 * Checks two kinds of banner against the simulated network: a standard one that loads once and is
 * then shown and hidden, and an adaptive one that requests on every permitted show and gives up
 * its view on hide. Visibility is read from the client's overlay state, not from the banner. Both
 * kinds share one ad format, so LoadCount adds them up, and the adaptive tests start from the 1
 * request the standard banner has already made.
 */
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "data/GameDataManager.h"

using adstest::AdsScene;
using adstest::SceneOptions;
using platform::AdFormat;
using platform::AdRect;

namespace {

class GoogleBannerAdTest : public AdsScene {
protected:
    [[nodiscard]] bool BannerVisible() const { return client->GetOverlayState().bannerVisible; }
};

TEST_F(GoogleBannerAdTest, StandardBannerLoadsOnceHiddenThenShowsAndHidesTheSameView) {
    Build();
    Frames(1);
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1) << "first activation requests the ad";
    SettleLoads();
    EXPECT_FALSE(BannerVisible()) << "hidden until the level asks for it";

    const platform::BannerViewPtr view = standardBanner->GetBannerView();
    // Repeated so that a show which made a new view or request would be caught by the checks after
    // the loop.
    for (int round = 0; round < 3; ++round) {
        standardBanner->ShowAd();
        EXPECT_TRUE(BannerVisible());
        standardBanner->HideAd();
        EXPECT_FALSE(BannerVisible());
    }
    EXPECT_EQ(standardBanner->GetBannerView(), view);
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1);
    EXPECT_EQ(LoadedUnitIds(AdFormat::Banner), std::vector<std::string>{"id:TEST_Zelvoria_Android_Banner"});
    standardBanner->ShowAd();
    // Centred on a screen 540 wide, since (540 - 320) / 2 = 110, and ending at 910 + 50 = 960 in
    // height.
    EXPECT_EQ(client->GetOverlayState().bannerRect, (AdRect{110, 910, 320, 50}));
}

TEST_F(GoogleBannerAdTest, StandardBannerWithAdsRemovedForGoodNeverMakesAView) {
    Build();
    // Set after Build but before any frame has run, which is early enough to stop even the first
    // request.
    RemoveAllAdsForGood();
    SettleLoads();
    standardBanner->ShowAd();
    standardBanner->HideAd();
    SettleLoads();
    EXPECT_EQ(standardBanner->GetBannerView(), nullptr);
    EXPECT_FALSE(standardBanner->initialized);
    EXPECT_EQ(LoadCount(AdFormat::Banner), 0);
    EXPECT_FALSE(BannerVisible());
}

TEST_F(GoogleBannerAdTest, StandardBannerDuringAnAdFreePeriodIsLoadedButShownOnlyAfterIt) {
    Build();
    StartRemoveAdsPeriod();
    SettleLoads();
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1) << "only removal for good prevents the first request";
    standardBanner->ShowAd();
    EXPECT_FALSE(BannerVisible());
    standardBanner->HideAd();
    // Once the period is over a fresh ShowAd brings up the ad loaded at the start, so the count
    // stays at 1.
    EndRemoveAdsPeriod();
    standardBanner->ShowAd();
    EXPECT_TRUE(BannerVisible());
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1);
}

TEST_F(GoogleBannerAdTest, StandardBannerShownWhileVisibleStaysUntilHiddenWhenAPeriodStarts) {
    Build();
    SettleLoads();
    standardBanner->ShowAd();
    // The period takes effect at the next ShowAd: a banner already in view outlives its start, but
    // once hidden it does not come back.
    StartRemoveAdsPeriod();
    EXPECT_TRUE(BannerVisible()) << "the banner in view stays until the level hides it";
    standardBanner->HideAd();
    EXPECT_FALSE(BannerVisible());
    standardBanner->ShowAd();
    EXPECT_FALSE(BannerVisible());
}

TEST_F(GoogleBannerAdTest, StandardBannerShownBeforeItsFirstActivationLoadsAndShows) {
    SceneOptions options;
    options.standardBannerInactive = true;
    Build(options);
    SettleLoads();
    EXPECT_EQ(LoadCount(AdFormat::Banner), 0);
    // With no activation behind it, ShowAd has to do the setup itself: the count goes from 0 to 1
    // within this call.
    standardBanner->ShowAd();
    EXPECT_TRUE(standardBanner->initialized);
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1);
    SettleLoads();
    EXPECT_TRUE(BannerVisible()) << "shown, and in view once its ad arrives";
}

TEST_F(GoogleBannerAdTest, AdaptiveBannerRequestsOnEveryShowAndIsDestroyedOnHide) {
    Build();
    SettleLoads();
    standardBanner->DestroyAd(); // leave the screen to the adaptive one
    EXPECT_EQ(adaptiveBanner->GetBannerView(), nullptr) << "nothing before the first show";
    adaptiveBanner->HideAd(); // no view: nothing to do

    adaptiveBanner->ShowAd();
    const platform::BannerViewPtr first = adaptiveBanner->GetBannerView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAdSize(), (platform::AdSize{540, 84, true})) << "full width, the network's height";
    adaptiveBanner->ShowAd();
    EXPECT_EQ(adaptiveBanner->GetBannerView(), first) << "a second show keeps the view";
    // One request from the standard banner plus one for each of the two shows makes 3; keeping the
    // view does not save a request.
    EXPECT_EQ(LoadCount(AdFormat::Banner), 3);
    SettleLoads();
    EXPECT_TRUE(BannerVisible()) << "the client displays it once loaded";

    adaptiveBanner->HideAd();
    EXPECT_EQ(adaptiveBanner->GetBannerView(), nullptr);
    EXPECT_FALSE(BannerVisible());
    // The hide dropped the view, so this show has to make another and request again, bringing the
    // count to 4.
    adaptiveBanner->ShowAd();
    EXPECT_NE(adaptiveBanner->GetBannerView(), nullptr);
    EXPECT_EQ(LoadCount(AdFormat::Banner), 4);
}

TEST_F(GoogleBannerAdTest, AdaptiveBannerIsNotShownWhileAdsAreRemoved) {
    Build();
    SettleLoads();
    standardBanner->DestroyAd();
    for (const bool forGood : {true, false}) {
        SCOPED_TRACE(forGood ? "for good" : "ad-free period");
        if (forGood) {
            RemoveAllAdsForGood();
        } else {
            // Permanent removal is lifted first, or it would hide whether the ad-free period alone
            // keeps the banner away.
            zelvoria::GameDataManager::SetAllAdsRemoved(false);
            StartRemoveAdsPeriod();
        }
        adaptiveBanner->ShowAd();
        SettleLoads();
        EXPECT_EQ(adaptiveBanner->GetBannerView(), nullptr);
        EXPECT_FALSE(BannerVisible());
    }
    EXPECT_EQ(LoadCount(AdFormat::Banner), 1) << "only the standard banner's first request";
}

} // namespace
