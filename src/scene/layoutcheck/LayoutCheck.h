#pragma once
// Looks at the scene as the game has built and laid it out at this moment, the way a careful player
// would: every text fits its box and can be read against what is drawn under it, every button can be
// seen and gets its taps, a message never lies over the button that leaves the screen, and nothing
// falls off the window. It reads the objects' rectangles, texts, fonts and colours (and the pixels of
// the pictures under a text), not a captured frame.

#include <string>
#include <vector>

#include "engine/Render.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace zelvoria::layoutcheck {

// WCAG's contrast ratio of two opaque colours, from 1 to 21.
[[nodiscard]] double ContrastRatio(engine::Color a, engine::Color b);

inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr float kLargeTextPixels = 24;
inline constexpr double kButtonContrast = 3.0;

// What the check is told besides the scene: the button that leaves the screen shown and the
// messages up over it.
struct LayoutTargets {
    const engine::GameObject* closingButton = nullptr;
    std::vector<const engine::GameObject*> messages;
};

struct LayoutFault {
    std::string element; // the object's path from its root, e.g. "Canvas/AboutMenu/ButtonBack"
    std::string what;
};

// Every fault of the scene as it stands, in drawing order. `clearColor` is what the frame starts from.
[[nodiscard]] std::vector<LayoutFault> CheckLayout(const engine::Scene& scene, engine::Color clearColor,
                                                   const LayoutTargets& targets);

// "Canvas/AboutMenu/ButtonBack".
[[nodiscard]] std::string ObjectPath(const engine::GameObject& object);

} // namespace zelvoria::layoutcheck
