#include "shell/DisplayUtil.h"

#include "engine/Screen.h"

namespace zelvoria {

namespace {
// The quotient is taken in single precision and only then widened, so 1660 × 1000 lands just
// below 1.66 (low) and 1740 × 1000 just above 1.74 (not medium).
double AspectRatio(int width, int height) {
    const float quotient = static_cast<float>(height) / static_cast<float>(width);
    return static_cast<double>(quotient);
}
} // namespace

bool DisplayUtil::IsLowAspectRatio(int width, int height) { return AspectRatio(width, height) < 1.66; }

bool DisplayUtil::IsMediumAspectRatio(int width, int height) {
    const double r = AspectRatio(width, height);
    return r >= 1.66 && r <= 1.74;
}

bool DisplayUtil::IsWideLayout(int width, int height) { return height <= width && IsLowAspectRatio(width, height); }

bool DisplayUtil::IsLowAspectRatio() { return IsLowAspectRatio(engine::Screen::width(), engine::Screen::height()); }

bool DisplayUtil::IsMediumAspectRatio() {
    return IsMediumAspectRatio(engine::Screen::width(), engine::Screen::height());
}

bool DisplayUtil::IsWideLayout() { return IsWideLayout(engine::Screen::width(), engine::Screen::height()); }

} // namespace zelvoria
