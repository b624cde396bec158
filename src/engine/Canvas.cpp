/*
 * Works out how many window pixels a canvas unit takes, and from that the canvas size and the
 * conversions between world points and window pixels. Everything is computed from the current
 * window size on each call, with nothing cached. The settings come from the root object of a tree,
 * and a null Canvas stands for the defaults.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace engine {

namespace {
struct Settings {
    Vector2 reference{540, 960};
    ScreenMatchMode mode = ScreenMatchMode::Expand;
    float match = 0;
};

Settings Read(const Canvas* canvas) {
    if (canvas == nullptr) {
        return {};
    }
    return {canvas->referenceResolution, canvas->screenMatchMode, canvas->matchWidthOrHeight};
}

const GameObject* RootOf(const GameObject* object) {
    while (object != nullptr && object->parent() != nullptr) {
        object = object->parent();
    }
    return object;
}
} // namespace

float Canvas::ScaleFactorFor(const Canvas* settings) {
    const Settings s = Read(settings);
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    // Keeps zero sizes out of the divisions and logarithms below, and the returned scale above
    // zero for callers that divide by it.
    if (width <= 0 || height <= 0 || s.reference.x <= 0 || s.reference.y <= 0) {
        return 1;
    }
    const float byWidth = width / s.reference.x;
    const float byHeight = height / s.reference.y;
    switch (s.mode) {
    // A 1080 x 2400 window over 540 x 960 gives ratios 2 and 2.5; Expand takes 2, so SizeFor
    // answers 540 x 1200, while Shrink takes 2.5 and gives 432 x 960.
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float match = std::clamp(s.match, 0.0f, 1.0f);
        // Averaging logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where
        // a plain mean would give 1.25.
        const float logWeighted = std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match;
        return std::exp2(logWeighted);
    }
    }
    return 1;
}

Vector2 Canvas::SizeFor(const Canvas* settings) {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0) {
        return Read(settings).reference;
    }
    const float scale = ScaleFactorFor(settings);
    return {width / scale, height / scale};
}

const Canvas* Canvas::SettingsOf(const GameObject* root) {
    if (root == nullptr || (root->kinds() & kKindCanvas) == 0) {
        return nullptr;
    }
    return root->GetComponent<Canvas>();
}

Vector2 Canvas::WorldToScreenPoint(const RectTransform& anyNode, Vector2 world) {
    const float scale = ScaleFactorFor(SettingsOf(RootOf(anyNode.gameObject())));
    // World y runs up and window y down, hence the flip: at scale 2 and height 1920, (100, 200)
    // becomes (200, 1520).
    return {world.x * scale, static_cast<float>(Screen::height()) - world.y * scale};
}

Vector2 Canvas::ScreenToWorldPoint(const RectTransform& anyNode, Vector2 screen) {
    const float scale = ScaleFactorFor(SettingsOf(RootOf(anyNode.gameObject())));
    return {screen.x / scale, (static_cast<float>(Screen::height()) - screen.y) / scale};
}

void Canvas::ForceUpdateCanvases() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->UpdateLayout();
    }
}

} // namespace engine
