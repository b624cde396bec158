#pragma once

#include "engine/Component.h"

namespace zelvoria {

// An advertisement placement as the game manager drives it (the placements of ads/ implement it).
// The manager holds the full-screen ones, interstitial and rewarded: ShowAd plays the ad now, or
// reports at once why not. A component, so the scene can hand it over as a reference.
class IAdPlacement : public engine::Component {
public:
    virtual void ShowAd() = 0;

protected:
    IAdPlacement() = default;
    IAdPlacement(const IAdPlacement&) = default;
};

} // namespace zelvoria
