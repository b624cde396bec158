#pragma once
// The menus' own layout verbs on top of scene/ui/Ui.h: screens with a background panel, rounded
// cards and buttons with a soft shadow, labels that follow the colour scheme, icons and emoji
// pictures. Positions and sizes are canvas units, y upwards, as in Ui.h.

#include <functional>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "scene/ui/MenuIcons.h"
#include "scene/ui/Ui.h"

namespace zelvoria {
struct SceneContext;
}

namespace zelvoria::ui {

namespace theme {
inline constexpr engine::Color kCardLight{1, 1, 1, 1};
// Deep enough that the buttons on a card stand out from it as they do from the screen.
inline constexpr engine::Color kCardDark{0.08f, 0.09f, 0.12f, 1};
inline constexpr engine::Color kMutedLight{0.38f, 0.40f, 0.47f, 1};
inline constexpr engine::Color kMutedDark{0.70f, 0.72f, 0.79f, 1};
inline constexpr engine::Color kTitleLight = palette::kAccentDark;
inline constexpr engine::Color kTitleDark = palette::kAccent;
inline constexpr engine::Color kShadow{0, 0, 0, 0.16f};
inline constexpr engine::Color kPurple{0.51f, 0.31f, 0.82f, 1};
inline constexpr engine::Color kGold{0.56f, 0.38f, 0.0f, 1};
inline constexpr engine::Color kSlate{0.38f, 0.42f, 0.50f, 1};
} // namespace theme

struct MenuScreenParts {
    engine::GameObject* screen = nullptr;
    // The full-screen background: the screen's canvasPanel, painted by AdjustBGColor.
    engine::GameObject* background = nullptr;
};
MenuScreenParts MenuScreen(SceneContext& context, const std::string& name);

// Keeps the object's picture or label coloured for the current colour scheme.
void FollowColourScheme(engine::GameObject* object, engine::Color light, engine::Color dark);

// A rounded picture of `size` with corners of `radius` filling `object`.
engine::Image* RoundedFill(engine::GameObject* object, engine::Vector2 size, float radius, engine::Color color,
                           bool raycastTarget = false);
// A rounded card that follows the colour scheme, with a soft shadow under it.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size);
// A full-screen shade that takes every tap, for a panel over a screen.
engine::GameObject* Shade(engine::GameObject* parent, const std::string& name);

// A label in the ink of the colour scheme (or the muted ink).
engine::Text* InkLabel(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, bool bold = false,
                       bool muted = false);
// The screen's title near the top, in the title colour of the scheme.
// A label of translated words and figures known when the scene is built ("Continue for 1 ★"):
// written now, and again whenever the player changes the language (menus/ComposedText.h).
void FollowLanguage(engine::Text* label, std::function<std::string()> compose);

engine::Text* ScreenTitle(engine::GameObject* parent, const std::string& text, float anchorY = 0.9f,
                          float fontSize = 54);

struct PillStyle {
    engine::Color background = palette::kAccent;
    engine::Color caption = palette::kInkOnDark;
    float fontSize = 28;
    float radius = 22;
    std::optional<MenuIcon> icon;
};
// A rounded button with a shadow and a caption (and an icon before it); the caption's object is
// the child "Caption".
engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                           const PillStyle& style = {});

engine::Image* IconImage(engine::GameObject* parent, const std::string& name, MenuIcon icon, engine::Vector2 anchor,
                         engine::Vector2 offset, float side, engine::Color color);

// One of the packaged animated emoji ("Heart-red", "Gem-stone", …), playing in a loop. Its first
// frame is loaded through the asset catalogue and appears as soon as the load completes.
engine::Image* EmojiPicture(SceneContext& context, engine::GameObject* parent, const std::string& name,
                            const std::string& animation, engine::Vector2 anchor, engine::Vector2 offset, float side);

} // namespace zelvoria::ui
