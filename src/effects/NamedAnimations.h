#pragma once
// The animated emoji the game plays by name, with the number of frames each one has. The frames of
// an animation live in resources/noto-emoji-animation/<name>/000.png, 001.png, …

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

struct NamedAnimation {
    std::string_view name;
    int frameCount;
};

inline constexpr std::string_view kNamedAnimationsFolder = "noto-emoji-animation";

inline constexpr std::array<NamedAnimation, 12> kNamedAnimations = {{
    {"Gem-stone", 40},
    {"Heart-red", 56},
    {"Heart-broken", 56},
    {"Sleep", 60},
    {"Heart-fire", 30},
    {"Sunglasses-face", 63},
    {"Collision", 39},
    {"See-no-evil-monkey", 58},
    {"Poop", 72},
    {"Rocket", 20},
    {"Plus-sign", 84},
    {"Glowing-star", 53},
}};

[[nodiscard]] constexpr std::optional<int> NamedAnimationFrameCount(std::string_view name) {
    for (const NamedAnimation& animation : kNamedAnimations) {
        if (animation.name == name) {
            return animation.frameCount;
        }
    }
    return std::nullopt;
}

// "noto-emoji-animation/Rocket/007.png", relative to the resources folder.
[[nodiscard]] inline std::string NamedAnimationFramePath(std::string_view name, int frame) {
    std::string number = std::to_string(frame);
    while (number.size() < 3) {
        number.insert(number.begin(), '0');
    }
    return std::string(kNamedAnimationsFolder) + "/" + std::string(name) + "/" + number + ".png";
}

} // namespace zelvoria
