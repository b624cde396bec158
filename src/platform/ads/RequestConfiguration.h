#pragma once
// The settings the network applies to every ad request that follows it: audience tags and the
// highest content rating allowed. It is read from the client, changed through a builder and set
// back, so settings the game does not touch survive.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TagForChildDirectedTreatment { Unspecified, False, True };
enum class TagForUnderAgeOfConsent { Unspecified, False, True };
// "G" is general audiences; an unset rating leaves the choice to the network.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

[[nodiscard]] std::string_view MaxAdContentRatingText(MaxAdContentRating rating);

class RequestConfiguration {
public:
    class Builder;

    [[nodiscard]] Builder ToBuilder() const;

    [[nodiscard]] TagForChildDirectedTreatment GetTagForChildDirectedTreatment() const { return _childDirected; }
    [[nodiscard]] TagForUnderAgeOfConsent GetTagForUnderAgeOfConsent() const { return _underAgeOfConsent; }
    [[nodiscard]] MaxAdContentRating GetMaxAdContentRating() const { return _maxAdContentRating; }
    [[nodiscard]] const std::vector<std::string>& GetTestDeviceIds() const { return _testDeviceIds; }

    friend bool operator==(const RequestConfiguration&, const RequestConfiguration&) = default;

private:
    TagForChildDirectedTreatment _childDirected = TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent _underAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
    MaxAdContentRating _maxAdContentRating = MaxAdContentRating::Unspecified;
    std::vector<std::string> _testDeviceIds;
};

// The modifiable form: starts from an existing configuration and changes only what is set.
class RequestConfiguration::Builder {
public:
    Builder() = default;
    explicit Builder(RequestConfiguration from) : _configuration(std::move(from)) {}

    Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag);
    Builder& SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent tag);
    Builder& SetMaxAdContentRating(MaxAdContentRating rating);
    Builder& SetTestDeviceIds(std::vector<std::string> ids);
    [[nodiscard]] RequestConfiguration Build() const { return _configuration; }

private:
    RequestConfiguration _configuration;
};

inline RequestConfiguration::Builder RequestConfiguration::ToBuilder() const { return Builder(*this); }

} // namespace platform
