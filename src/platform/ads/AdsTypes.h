#pragma once
// Plain values the ads network client hands back and forth: errors, rewards, banner sizes and
// places, the start-up status.

#include <string>

namespace platform {

// Why a load or a show did not happen. Load failures and show failures share the shape.
struct AdError {
    int code = 0;
    std::string message;

    [[nodiscard]] const std::string& GetMessage() const { return message; }
};

// What a watched rewarded ad pays out, as the network reports it (the game ignores both).
struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

enum class AdFormat { Rewarded, Interstitial, Banner };

enum class AdPosition { Top, Bottom };

// A rectangle on the screen the ads are laid out on: origin top-left, y downwards.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const AdRect&, const AdRect&) = default;
};

// A banner's size in screen units. `FullWidth` stands for "as wide as the screen" when asking the
// client for an anchored adaptive size.
struct AdSize {
    static constexpr int FullWidth = -1;

    int width = 0;
    int height = 0;
    bool adaptive = false;

    // The network's standard banner.
    [[nodiscard]] static constexpr AdSize Banner() { return AdSize{320, 50, false}; }
    // The anchored adaptive size at `width` (or FullWidth) on a screen of the given size: the
    // standard banner's proportions, never lower than 50, never higher than 90 or than 15 % of
    // the screen's height (the 50 floor wins on a very flat screen).
    [[nodiscard]] static AdSize AnchoredAdaptive(int width, int screenWidth, int screenHeight);

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

} // namespace platform
