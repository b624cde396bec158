#pragma once
// Small verbs the screen builders lay out with, so a builder reads like a layout. Positions and
// sizes are canvas units (the reference canvas is 540 × 960), y upwards.

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace zelvoria::ui {

// The game's palette for things the configuration does not colour. The colours a button is painted
// in keep white captions readable on them (4.5:1) and stand out 3:1 from both schemes' backgrounds.
namespace palette {
inline constexpr engine::Color kInk{0.16f, 0.17f, 0.22f, 1};
inline constexpr engine::Color kInkOnDark{0.96f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kAccent{0.74f, 0.28f, 0.0f, 1};
inline constexpr engine::Color kAccentDark{0.80f, 0.38f, 0.08f, 1};
inline constexpr engine::Color kCalm{0.16f, 0.43f, 0.74f, 1};
inline constexpr engine::Color kGood{0.10f, 0.50f, 0.27f, 1};
inline constexpr engine::Color kBad{0.78f, 0.22f, 0.20f, 1};
inline constexpr engine::Color kCard{1, 1, 1, 0.92f};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};
} // namespace palette

// An object filling its parent (anchors 0..1, no inset).
engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name);
// An object of `size` whose centre sits at `anchor` (fractions of the parent) plus `offset`.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size);

engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycastTarget = false);
engine::Text* Label(engine::GameObject* object, const std::string& text, float fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// A label filling a new child of `parent` laid out as Box.
engine::Text* LabelBox(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                       bool bold = false);

// Binds a button to one of a component's operations, so clones of the scene keep the binding.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*method)()) {
    button->onClick.AddListener(target, method);
}

} // namespace zelvoria::ui
