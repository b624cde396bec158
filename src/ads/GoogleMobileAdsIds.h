#pragma once
// The eighteen ad unit ids the game is built with: per placement and platform, production and
// test. The production ids belong to the publisher's AdMob account; the test ids are the network's
// published sample units. They are configuration (content/ads.json), handed to the ads manager by
// the scene.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

struct GoogleMobileAdsIds {
    std::string PROD_Zelvoria_Android_Banner;
    std::string PROD_Zelvoria_iOS_Banner;
    std::string PROD_Zelvoria_Android_Interstitial_PlayedXTimes;
    std::string PROD_Zelvoria_iOS_Interstitial_PlayedXTimes;
    std::string PROD_Zelvoria_Android_Rewarded_ExtraLife;
    std::string PROD_Zelvoria_iOS_Rewarded_ExtraLife;
    std::string PROD_Zelvoria_Android_Rewarded_ContinueLevel;
    std::string PROD_Zelvoria_iOS_Rewarded_ContinueLevel;
    std::string PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours;
    std::string PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours;
    std::string PROD_Zelvoria_Android_Rewarded_ShowTargetToFind;
    std::string PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind;

    // AdMob's published sample units: one per format, so the four rewarded placements share one.
    std::string TEST_Zelvoria_Android_Banner = "ca-app-pub-3940256099942544/6300978111";
    std::string TEST_Zelvoria_iOS_Banner = "ca-app-pub-3940256099942544/2934735716";
    std::string TEST_Zelvoria_Android_Interstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string TEST_Zelvoria_iOS_Interstitial = "ca-app-pub-3940256099942544/4411468910";
    std::string TEST_Zelvoria_Android_Rewarded = "ca-app-pub-3940256099942544/5224354917";
    std::string TEST_Zelvoria_iOS_Rewarded = "ca-app-pub-3940256099942544/1712485313";

    // The field names in declaration order, as a configuration file spells them.
    static const std::array<std::string_view, 18> kFieldNames;

    // The field of that name, for filling the record from a file; none for an unknown name.
    [[nodiscard]] std::string* Field(std::string_view name);
    [[nodiscard]] const std::string* Field(std::string_view name) const;
};

} // namespace zelvoria
