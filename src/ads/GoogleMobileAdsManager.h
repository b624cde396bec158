#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ads/GoogleMobileAdsIds.h"
#include "ads/ZelvoriaAdType.h"
#include "engine/Component.h"
#include "platform/ads/AdRequest.h"

namespace platform {
class IAdsClient;
}

namespace zelvoria {

// Starts the ads network client once per run, applies the request configuration every ad request
// goes out with, and keeps the table that gives each placement its ad unit id. One live instance;
// it survives scene loads. Must be created after GameManager, whose production switch picks the
// id set.
class GoogleMobileAdsManager : public engine::Component {
public:
    // The platform the game runs on, as the engine reports it; only phones get ids.
    enum class RuntimePlatform { Android, iOS, Other };

    static constexpr std::string_view kAdIdNotSet = "id_for_ad_type_not_set";

    // Scene-set configuration.
    GoogleMobileAdsIds adUnitIds;
    RuntimePlatform runtimePlatform = RuntimePlatform::Other;
    platform::IAdsClient* adsClient = nullptr; // the platform service; not owned

    inline static GoogleMobileAdsManager* instance = nullptr;
    // Placement key (the name of a ZelvoriaAdType value) to ad unit id; filled at creation only.
    std::map<std::string, std::string> adIDs;

    GoogleMobileAdsManager() = default;
    GoogleMobileAdsManager(const GoogleMobileAdsManager&) = default;
    ~GoogleMobileAdsManager() override;

    // Creation hook: the single instance (a second copy destroys its object and does nothing
    // else), kept across scene loads; fills adIDs for the running platform and build.
    void Awake() override;
    // First activation: initialises the client (the result is not waited for) and applies the
    // request configuration at once.
    void Start() override;
    void OnDestroy() override;

    // The id for the placement, or kAdIdNotSet when the table has none (not a phone).
    [[nodiscard]] std::string GetAdId(ZelvoriaAdType adType) const;
    // A new, empty request; never reuse one.
    [[nodiscard]] static platform::AdRequest GetAdRequest();
    // Child-directed, under the age of consent, rating "G"; everything else as the client has it.
    static void SetRequestConfiguration();
    // The live manager's client, or none.
    [[nodiscard]] static platform::IAdsClient* GetAdsClient();
    // Whether a rewarded video can be offered at all: there is a client and an ads network behind
    // it. Off phones, without `--ads simulated`, there is none, and a screen that offered a video
    // would only ever answer with the failure message.
    [[nodiscard]] static bool IsRewardedVideoOnOffer();

private:
    void FillAdIds(bool prodRelease);
};

} // namespace zelvoria
