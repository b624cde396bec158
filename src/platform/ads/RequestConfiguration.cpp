/*
 * Gives the content ratings their text form and implements the builder's setters. Each setter
 * changes only the builder's own configuration and returns the builder, so calls can be chained;
 * Build then hands out a copy.
 */
#include "platform/ads/RequestConfiguration.h"

namespace platform {

std::string_view MaxAdContentRatingText(MaxAdContentRating rating) {
    switch (rating) {
    case MaxAdContentRating::Unspecified: return "";
    case MaxAdContentRating::G: return "G";
    case MaxAdContentRating::PG: return "PG";
    case MaxAdContentRating::T: return "T";
    case MaxAdContentRating::MA: return "MA";
    }
    // Reached only by a value outside the enumerators, as a cast can produce.
    return "";
}

RequestConfiguration::Builder&
RequestConfiguration::Builder::SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
    _configuration._childDirected = tag;
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent tag) {
    _configuration._underAgeOfConsent = tag;
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetMaxAdContentRating(MaxAdContentRating rating) {
    _configuration._maxAdContentRating = rating;
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTestDeviceIds(std::vector<std::string> ids) {
    // Replaces the whole list; ids set earlier are not kept.
    _configuration._testDeviceIds = std::move(ids);
    return *this;
}

} // namespace platform
