#pragma once
// A stand-in ads network for development and tests. Loads complete after a latency with a fill
// rate, deterministically for a given seed; a shown full-screen ad is an overlay with a caption, a
// countdown and a close button; a loaded banner is a strip at the bottom of the screen. The game
// draws the overlay from GetOverlayState() and the player (or the autoplay bot) closes it with
// PressClose().
//
// Time: with TimeSource::Manual nothing happens until the owner calls Advance (the game loop in
// headless runs, tests), so runs repeat exactly; with TimeSource::RealClock the client follows the
// steady clock on its own.
//
// Threads: every completion and handler runs on the client's own worker thread. A call that
// causes reports (Advance, Show, PressClose, Initialize) returns only after they have been
// delivered, so the caller's next look at its main-thread queue finds them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/IAdsClient.h"

namespace platform {

struct SimulatedAdsNetwork;

class SimulatedAdsClient final : public IAdsClient {
public:
    enum class TimeSource { Manual, RealClock };

    struct Options {
        double loadLatencySeconds = 0.5;
        double fillRate = 1.0; // share of loads that get an ad, 0 to 1
        std::uint32_t seed = 0;
        double adLengthSeconds = 5.0; // the countdown of a shown full-screen ad
        double showFailRate = 0.0;    // share of shows that fail, 0 to 1
        double closeButtonDelaySeconds = 0.0;
        double adExpirySeconds = 3600.0; // a loaded ad that waited this long can no longer be shown
        TimeSource timeSource = TimeSource::Manual;
    };

    enum class FullScreenKind { None, Rewarded, Interstitial };

    // What the overlay shows right now, for drawing it.
    struct OverlayState {
        FullScreenKind fullScreen = FullScreenKind::None;
        std::string caption;   // kRewardedCaption or kInterstitialCaption
        float secondsLeft = 0; // of the countdown, 0 once it has ended
        bool closeAvailable = false;
        bool countdownEnded = false; // for a rewarded ad: the reward has been earned
        bool bannerVisible = false;
        AdRect bannerRect; // screen units, valid while bannerVisible
    };

    struct LoadRecord {
        AdFormat format = AdFormat::Rewarded;
        std::string adUnitId;
        std::uint64_t requestSerial = 0;
    };

    static constexpr std::string_view kUnsetAdUnitId = "id_for_ad_type_not_set";
    static constexpr std::string_view kRewardedCaption = "Sample rewarded video";
    static constexpr std::string_view kInterstitialCaption = "Sample interstitial";
    static constexpr std::string_view kBannerCaption = "Sample banner";
    static constexpr std::string_view kNoFillMessage = "No fill.";
    static constexpr std::string_view kInvalidAdUnitMessage = "Invalid ad unit id: ";
    static constexpr std::string_view kShowFailedMessage = "The ad failed to show full screen content.";
    static constexpr std::string_view kAlreadyShownMessage = "The ad has already been shown.";
    static constexpr std::string_view kExpiredMessage = "The ad has expired.";
    static constexpr std::string_view kAnotherAdShowingMessage = "Another ad is already showing.";
    static constexpr int kInvalidRequestCode = 1;
    static constexpr int kNoFillCode = 3;
    static constexpr int kShowFailedCode = 4;

    SimulatedAdsClient();
    explicit SimulatedAdsClient(Options options);
    ~SimulatedAdsClient() override;
    SimulatedAdsClient(const SimulatedAdsClient&) = delete;
    SimulatedAdsClient& operator=(const SimulatedAdsClient&) = delete;

    void Initialize(InitializationCallback onComplete) override;
    [[nodiscard]] RequestConfiguration GetRequestConfiguration() const override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedAdLoadCallback onLoaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialAdLoadCallback onLoaded) override;
    [[nodiscard]] BannerViewPtr CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    [[nodiscard]] AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    void SetScreenSize(int width, int height) override;

    // Moves the manual clock on and delivers everything that falls due, in order of due time.
    // Ignored with the real clock.
    void Advance(double seconds);
    // Seconds since the client was made, on its clock.
    [[nodiscard]] double Now() const;

    [[nodiscard]] OverlayState GetOverlayState() const;
    // Closes the shown full-screen ad if its close button is available; false when there was
    // nothing to close.
    bool PressClose();

    // Changes apply to loads and shows asked for after the call.
    void SetFillRate(double fillRate);
    void SetShowFailRate(double showFailRate);

    // What the game asked of the network, for tests and the development overlay.
    [[nodiscard]] std::vector<LoadRecord> Loads() const;
    [[nodiscard]] int PendingLoadCount() const;
    [[nodiscard]] int InitializeCount() const;

private:
    // Shared with the ads and banner views handed out, which may outlive the client.
    std::shared_ptr<SimulatedAdsNetwork> _network;
};

} // namespace platform
