#pragma once

#include "shell/IAdPlacement.h"

namespace zelvoria {

// The base of every advertisement placement. The game manager holds the full-screen ones as
// IAdPlacement, the level screen its banner as GoogleAd; both drive them through these two operations.
class GoogleAd : public IAdPlacement {
public:
    // Rewarded and interstitial: play the full-screen ad now, or report at once why not.
    // Banner: make the banner visible.
    void ShowAd() override = 0;
    // Banner: hide or remove the banner. Full-screen placements do nothing (the ad closes itself).
    virtual void HideAd() = 0;

protected:
    GoogleAd() = default;
    GoogleAd(const GoogleAd&) = default;
};

} // namespace zelvoria
