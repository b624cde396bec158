/*
 * Lets the ad unit ids be reached by the names a configuration file uses. One constexpr table
 * pairs each name with a pointer to its member; kFieldNames is copied from that table and Field
 * searches it, so the published names and the accepted ones cannot drift apart.
 */
#include "ads/GoogleMobileAdsIds.h"

#include <cstddef>

namespace zelvoria {

namespace {

// The member pointer is bound to no object, so one table serves every GoogleMobileAdsIds instance.
struct NamedField {
    std::string_view name;
    std::string GoogleMobileAdsIds::*member;
};

// Every field once, in declaration order: its name as a configuration file spells it is the member's.
#define ZELVORIA_AD_UNIT_FIELD(member) (NamedField{#member, &GoogleMobileAdsIds::member})
// The size is fixed at 18 here and in kFieldNames. A list that is too long does not compile, but a
// shorter one does and leaves blank entries with null member pointers, so change the struct, this
// list and both sizes together.
constexpr std::array<NamedField, 18> kFields = {
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Banner),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Banner),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Interstitial_PlayedXTimes),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Interstitial_PlayedXTimes),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Rewarded_ExtraLife),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Rewarded_ExtraLife),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Rewarded_ContinueLevel),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Rewarded_ContinueLevel),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Rewarded_RemoveAdsFor24Hours),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Rewarded_RemoveAdsFor24Hours),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_Android_Rewarded_ShowTargetToFind),
    ZELVORIA_AD_UNIT_FIELD(PROD_Zelvoria_iOS_Rewarded_ShowTargetToFind),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_Android_Banner),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_iOS_Banner),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_Android_Interstitial),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_iOS_Interstitial),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_Android_Rewarded),
    ZELVORIA_AD_UNIT_FIELD(TEST_Zelvoria_iOS_Rewarded),
};
#undef ZELVORIA_AD_UNIT_FIELD

} // namespace

const std::array<std::string_view, 18> GoogleMobileAdsIds::kFieldNames = [] {
    std::array<std::string_view, 18> names{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        names[i] = kFields[i].name;
    }
    return names;
}();

// Names must match exactly, including case. The pointer leads into this object, so writing through
// it changes the id and it must not outlive the object.
std::string* GoogleMobileAdsIds::Field(std::string_view name) {
    for (const NamedField& field : kFields) {
        if (field.name == name) {
            return &(this->*field.member);
        }
    }
    return nullptr;
}

const std::string* GoogleMobileAdsIds::Field(std::string_view name) const {
    // The cast only lets both overloads share one search, which writes nothing; the result is
    // const again on return.
    return const_cast<GoogleMobileAdsIds*>(this)->Field(name);
}

} // namespace zelvoria
