/*
 * Derives a banner's height from its width, within limits.
 */
#include "platform/ads/AdsTypes.h"

#include <algorithm>
#include <cmath>

namespace platform {

AdSize AdSize::AnchoredAdaptive(int width, int screenWidth, int screenHeight) {
    const int w = width == FullWidth ? screenWidth : width;
    // A width of 360 gives 56; on a screen 300 high the cap of 45 applies, and the floor then
    // lifts it to 50.
    int h = static_cast<int>(std::lround(static_cast<double>(w) * 50.0 / 320.0));
    h = std::min(h, 90);
    h = std::min(h, static_cast<int>(static_cast<double>(screenHeight) * 0.15));
    h = std::max(h, 50);
    return AdSize{w, h, true};
}

} // namespace platform
