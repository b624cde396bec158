#include "ads/GoogleMobileAdsIds.h"

#include <cstddef>

namespace zelvoria {

namespace {

using Member = std::string GoogleMobileAdsIds::*;

constexpr std::array<Member, 18> kMembers = {
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Banner,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Banner,
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Interstitial_PlayedXTimes,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Interstitial_PlayedXTimes,
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Rewarded_ExtraLife,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Rewarded_ExtraLife,
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Rewarded_ContinueLevel,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Rewarded_ContinueLevel,
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours,
    &GoogleMobileAdsIds::PROD_Zelvoria_Android_Rewarded_ShowTargetToFind,
    &GoogleMobileAdsIds::PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind,
    &GoogleMobileAdsIds::TEST_Zelvoria_Android_Banner,
    &GoogleMobileAdsIds::TEST_Zelvoria_iOS_Banner,
    &GoogleMobileAdsIds::TEST_Zelvoria_Android_Interstitial,
    &GoogleMobileAdsIds::TEST_Zelvoria_iOS_Interstitial,
    &GoogleMobileAdsIds::TEST_Zelvoria_Android_Rewarded,
    &GoogleMobileAdsIds::TEST_Zelvoria_iOS_Rewarded,
};

} // namespace

const std::array<std::string_view, 18> GoogleMobileAdsIds::kFieldNames = {
    "PROD_Zelvoria_Android_Banner",
    "PROD_Zelvoria_iOS_Banner",
    "PROD_Zelvoria_Android_Interstitial_PlayedXTimes",
    "PROD_Zelvoria_iOS_Interstitial_PlayedXTimes",
    "PROD_Zelvoria_Android_Rewarded_ExtraLife",
    "PROD_Zelvoria_iOS_Rewarded_ExtraLife",
    "PROD_Zelvoria_Android_Rewarded_ContinueLevel",
    "PROD_Zelvoria_iOS_Rewarded_ContinueLevel",
    "PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours",
    "PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours",
    "PROD_Zelvoria_Android_Rewarded_ShowTargetToFind",
    "PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind",
    "TEST_Zelvoria_Android_Banner",
    "TEST_Zelvoria_iOS_Banner",
    "TEST_Zelvoria_Android_Interstitial",
    "TEST_Zelvoria_iOS_Interstitial",
    "TEST_Zelvoria_Android_Rewarded",
    "TEST_Zelvoria_iOS_Rewarded",
};

std::string* GoogleMobileAdsIds::Field(std::string_view name) {
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        if (kFieldNames[i] == name) {
            return &(this->*kMembers[i]);
        }
    }
    return nullptr;
}

const std::string* GoogleMobileAdsIds::Field(std::string_view name) const {
    return const_cast<GoogleMobileAdsIds*>(this)->Field(name);
}

} // namespace zelvoria
