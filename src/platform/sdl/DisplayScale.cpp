/*
 * Picks one scale from several sources in order of preference: a variable that parses wins, then
 * the first usable density, then 1. The caller passes in the texts and densities, including the
 * one XftDpiIn reads from the resource text.
 */
#include "platform/sdl/DisplayScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr float kDesktopDpi = 96;
constexpr float kLargestScale = 4;

std::optional<float> ScaleIn(const char* text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Out of range counts as unset instead of being clamped, so "5" or "2x" leaves the choice to
    // the next source.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 1 || value > kLargestScale) {
        return std::nullopt;
    }
    return value;
}

} // namespace

float DesktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float desktopDpi, float displayDpi) {
    std::optional<float> scale = ScaleIn(gdkScale);
    if (!scale) {
        scale = ScaleIn(qtScaleFactor);
    }
    for (const float dpi : {desktopDpi, displayDpi}) {
        if (!scale && dpi > 0 && std::isfinite(dpi)) {
            scale = dpi / kDesktopDpi;
        }
    }
    // 110 dpi gives 1.146, times 4 is 4.58, rounded 5, so 1.25; 72 dpi gives 0.75 and is raised to
    // 1.
    const float quarters = std::round(scale.value_or(1) * 4) / 4;
    return std::clamp(quarters, 1.0f, kLargestScale);
}

float XftDpiIn(const char* resources) {
    if (resources == nullptr) {
        return 0;
    }
    const std::string text(resources);
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = std::min(text.find('\n', line), text.size());
        const std::string entry = text.substr(line, end - line);
        constexpr std::string_view kName = "Xft.dpi:";
        if (entry.rfind(kName, 0) == 0) {
            char* last = nullptr;
            const std::string value = entry.substr(kName.size());
            const float dpi = std::strtof(value.c_str(), &last);
            return last != value.c_str() && std::isfinite(dpi) && dpi > 0 ? dpi : 0;
        }
        // With no newline left, end is the text's size, so this steps past it and ends the loop.
        line = end + 1;
    }
    return 0;
}

} // namespace platform
