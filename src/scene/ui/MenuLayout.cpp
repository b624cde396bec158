/*
 * Holds the building blocks from which the menu screens are put together: backgrounds, cards,
 * labels, buttons and pictures. Each builder hangs a new object under the parent it is given and
 * returns that object or the component a caller is likely to change next. Children draw in the
 * order they are created, so shadows and faces come before contents throughout. Colours that
 * depend on the light or dark scheme go through FollowColourScheme, which needs the object's
 * graphic to be there already.
 */
#include "scene/ui/MenuLayout.h"

#include <algorithm>
#include <utility>

#include "effects/ImageAnimatedGif.h"
#include "engine/Ref.h"
#include "menus/ComposedText.h"
#include "menus/DarkModeColor.h"
#include "platform/assets/IAssetCatalogue.h"
#include "scene/SceneContext.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/ScreenColorsConfiguration.h"

namespace zelvoria::ui {

// The background is the screen's first child, so whatever a caller adds to parts.screen draws over
// it. It also takes taps. The colour is read from the ScreenColorsConfiguration part, which the
// context's configuration therefore has to supply.
MenuScreenParts MenuScreen(SceneContext& context, const std::string& name) {
    MenuScreenParts parts;
    parts.screen = Stretch(context.canvasRoot, name);
    parts.background = Stretch(parts.screen, "Background");
    Fill(parts.background, ConfigurationPart<ScreenColorsConfiguration>(context.configuration)->darkModeOffMainBGColor,
         true);
    return parts;
}

// Call it after the image or text has been added: the light colour is applied at once to the
// graphic found, and without one the follower alone is added. Each call adds another follower, so
// an object should get just one.
void FollowColourScheme(engine::GameObject* object, engine::Color light, engine::Color dark) {
    auto* follower = object->AddComponent<DarkModeColor>();
    follower->lightColor = light;
    follower->darkColor = dark;
    if (auto* graphic = object->GetComponent<engine::Graphic>()) {
        graphic->color = light;
    }
}

// The size given here picks the picture and does not resize the object, so it should match the
// object's real size, as with a face that is inset within its card. The Sliced type keeps the
// corners in shape while the middle stretches.
engine::Image* RoundedFill(engine::GameObject* object, engine::Vector2 size, float radius, engine::Color color,
                           bool raycastTarget) {
    engine::Image* image = Fill(object, color, raycastTarget);
    image->sprite = MenuIcons::RoundedBox(size, radius);
    image->type = engine::Image::Type::Sliced;
    return image;
}

engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size) {
    constexpr float kRadius = 28;
    engine::GameObject* card = Box(parent, name, anchor, offset, size);
    // Children draw over their parent, so the shadow and the face are the card's first children
    // and whatever the card holds comes after them.
    engine::GameObject* shadow = Stretch(card, "Shadow");
    shadow->transform()->anchoredPosition = {0, -6};
    RoundedFill(shadow, size, kRadius, theme::kShadow);
    engine::GameObject* face = Stretch(card, "Face");
    // The face is the part of the card that takes taps; the shadow does not. The shadow also keeps
    // one colour in both schemes, as it has no follower.
    RoundedFill(face, size, kRadius, theme::kCardLight, true);
    FollowColourScheme(face, theme::kCardLight, theme::kCardDark);
    return card;
}

engine::GameObject* Shade(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* shade = Stretch(parent, name);
    Fill(shade, palette::kShade, true);
    return shade;
}

// The ink colour passed to LabelBox is a starting value; FollowColourScheme replaces it at once
// with the light colour of the chosen pair.
engine::Text* InkLabel(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, bool bold, bool muted) {
    engine::Text* label = LabelBox(parent, name, text, fontSize, palette::kInk, anchor, offset, size, bold);
    if (muted) {
        FollowColourScheme(label->gameObject(), theme::kMutedLight, theme::kMutedDark);
    } else {
        FollowColourScheme(label->gameObject(), palette::kInk, palette::kInkOnDark);
    }
    return label;
}

// The text is composed once right away, so the label is never blank while waiting for a language
// change, and the function is then kept by the ComposedText component. Whatever it captures must
// live as long as that component. A null label is ignored and compose is not called.
void FollowLanguage(engine::Text* label, std::function<std::string()> compose) {
    if (label == nullptr) {
        return;
    }
    // Must come before the move below, which leaves compose unusable here.
    label->text = compose();
    auto* composed = label->gameObject()->AddComponent<ComposedText>();
    composed->_text = label;
    composed->compose = std::move(compose);
}

engine::Text* ScreenTitle(engine::GameObject* parent, const std::string& text, float anchorY, float fontSize) {
    engine::Text* title =
        LabelBox(parent, "Title", text, fontSize, theme::kTitleLight, {0.5f, anchorY}, {0, 0}, {520, 90}, true);
    FollowColourScheme(title->gameObject(), theme::kTitleLight, theme::kTitleDark);
    return title;
}

engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                           const PillStyle& style) {
    engine::GameObject* object = Box(parent, name, anchor, offset, size);
    auto* button = object->AddComponent<engine::Button>();
    engine::GameObject* shadow = Stretch(object, "Shadow");
    shadow->transform()->anchoredPosition = {0, -5};
    RoundedFill(shadow, size, style.radius, theme::kShadow);
    // The face takes the taps; the button on the object above it answers them.
    RoundedFill(Stretch(object, "Face"), size, style.radius, style.background, true);
    engine::GameObject* captionObject = Stretch(object, "Caption");
    if (style.icon) {
        // The icon takes 52 percent of the button's height, up to 44 units, a limit reached at a
        // height of about 85. A button 80 high gets an icon of 41.6, whose left edge lies 22 units
        // in from the button's.
        const float side = std::min(size.y * 0.52f, 44.0f);
        // The icon sits before the caption; the caption keeps the rest of the button centred.
        IconImage(object, "Icon", *style.icon, {0, 0.5f}, {side / 2 + 22, 0}, side, style.caption);
        // Moving the caption by half of what it loses in width trims it on the left alone. With an
        // icon of 41.6 on a button 220 wide, it shifts by 26.8 and shrinks by 53.6, so it spans
        // 53.6 to 220.
        captionObject->transform()->anchoredPosition = {side / 2 + 6, 0};
        captionObject->transform()->sizeDelta = {-(side + 12), 0};
    }
    Label(captionObject, caption, style.fontSize, style.caption, engine::TextAnchor::MiddleCenter, true);
    return button;
}

engine::Image* IconImage(engine::GameObject* parent, const std::string& name, MenuIcon icon, engine::Vector2 anchor,
                         engine::Vector2 offset, float side, engine::Color color) {
    engine::Image* image = Fill(Box(parent, name, anchor, offset, {side, side}), color);
    image->sprite = MenuIcons::Icon(icon);
    image->preserveAspect = true;
    return image;
}

// Shows an emoji in two stages: a still first frame loaded through the asset catalogue, and a
// looping player on the same image. With no catalogue the still is not requested, and the image
// leaves here fully transparent.
engine::Image* EmojiPicture(SceneContext& context, engine::GameObject* parent, const std::string& name,
                            const std::string& animation, engine::Vector2 anchor, engine::Vector2 offset, float side) {
    engine::Image* image = Fill(Box(parent, name, anchor, offset, {side, side}), {1, 1, 1, 1});
    image->preserveAspect = true;
    // Until the picture arrives the image draws nothing rather than a white square.
    image->color = {1, 1, 1, 0};
    // The first frame comes at once; the player then animates it once its frames are in.
    auto* player = image->gameObject()->AddComponent<ImageAnimatedGif>();
    player->_texture = animation;
    player->_loop = true;
    // Starting at the first frame matches the still picture, 000.png, so the change from still to
    // animation does not jump.
    player->_setGifStartFrameRandomly = false;
    if (platform::IAssetCatalogue* assets = context.services.assets) {
        assets->LoadSpriteAsync("noto-emoji-animation/" + animation + "/000.png",
                                [target = engine::Ref<engine::Image>(image)](const platform::SpriteLoadResult& result) {
                                    // The load may finish after the screen is gone, so the
                                    // callback holds a Ref and not a bare pointer and does nothing
                                    // once the image no longer exists. A failed load leaves the
                                    // image transparent.
                                    if (engine::Image* picture = target.get();
                                        picture != nullptr && result.Succeeded()) {
                                        picture->sprite = result.sprite;
                                        picture->color = {1, 1, 1, 1};
                                    }
                                });
    }
    return image;
}

} // namespace zelvoria::ui
