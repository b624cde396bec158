#pragma once

#include "platform/engine/Component.h"

namespace zelvoria {

// The base of every advertisement placement. The game manager and the level screen hold
// placements only as GoogleAd and drive them through these two operations.
class GoogleAd : public engine::Component {
public:
    // Rewarded and interstitial: play the full-screen ad now, or report at once why not.
    // Banner: make the banner visible.
    virtual void ShowAd() = 0;
    // Banner: hide or remove the banner. Full-screen placements do nothing (the ad closes itself).
    virtual void HideAd() = 0;

protected:
    GoogleAd() = default;
    GoogleAd(const GoogleAd&) = default;
};

} // namespace zelvoria
