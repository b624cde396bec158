/*
 * Builds the About screen in a portrait and a wide form from one shared function.
 * BuildAboutMenuScreen picks an AboutLook for the positions, fills the AboutMenu controller from
 * the context, draws the title and the studio's mark, and then walks kButtons to make the buttons.
 * The two public builders differ only in the flag they pass, so a change to the table or the
 * controller's set-up reaches both forms.
 */
#include "menus/AboutMenu.h"

#include "engine/Translation.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {

constexpr engine::Color kStudio{0.20f, 0.24f, 0.42f, 1};
constexpr engine::Color kVideoRed{0.80f, 0.20f, 0.20f, 1};
// A deep pink rather than the near-black of the short-video brand, which vanished on the dark scheme.
constexpr engine::Color kShortVideo{0.80f, 0.13f, 0.47f, 1};
constexpr engine::Color kStudioLetter{0.98f, 0.80f, 0.30f, 1};

struct AboutButton {
    const char* name;
    const char* caption;
    // A member function of the controller, bound to the button when it is built. The builder also
    // compares it to find the Back entry.
    void (AboutMenu::*onClick)();
    engine::Color colour;
    MenuIcon icon;
};

// Order here is order on the screen, from the top down. N_ only marks a caption for translation,
// which lets the table stay constexpr.
constexpr AboutButton kButtons[] = {
    {"ButtonShareApp", N_("Share the game"), &AboutMenu::OnShareAppClicked, ui::palette::kAccent, MenuIcon::Share},
    {"ButtonTiktokAccount", N_("Short videos"), &AboutMenu::OnTiktokAccountClicked, kShortVideo, MenuIcon::MusicOn},
    {"ButtonYoutubeAccount", N_("Video channel"), &AboutMenu::OnYoutubeAccountClicked, kVideoRed, MenuIcon::Video},
    {"ButtonBack", N_("Back"), &AboutMenu::OnCancelClicked, ui::theme::kSlate, MenuIcon::Back},
};

// Portrait: title, the studio's mark, then a column of buttons. Wide windows: the mark on the
// left, the buttons on the right.
struct AboutLook {
    engine::Vector2 markAnchor;
    float markOffsetX;
    float buttonsOffsetX;
    float firstButtonY;
    float buttonStep;
    engine::Vector2 buttonSize;
};

// In portrait the first three buttons stand at heights 0.46, 0.355 and 0.25, and Back is set apart
// at 0.1. In the wide form all four follow the step: 0.70, 0.55, 0.40 and 0.25.
constexpr AboutLook kPortrait{{0.5f, 0.66f}, 0, 0, 0.46f, 0.105f, {340, 80}};
constexpr AboutLook kWide{{0.5f, 0.50f}, -180, 180, 0.70f, 0.15f, {330, 80}};

// The studio's mark: a plain picture, nothing to tap.
void StudioMark(engine::GameObject* parent, engine::Vector2 anchor, float offsetX) {
    const engine::Vector2 size{150, 150};
    engine::GameObject* mark = ui::Box(parent, "StudioMark", anchor, {offsetX, 20}, size);
    ui::RoundedFill(mark, size, 36, kStudio);
    ui::LabelBox(mark, "Letter", "V", 96, kStudioLetter, {0.5f, 0.5f}, {0, 0}, size, true);
    ui::InkLabel(parent, "StudioName", "Vontrellis Games", 26, anchor, {offsetX, -84}, {320, 40}, true);
    ui::InkLabel(parent, "StudioLine", "made Zelvoria for you", 20, anchor, {offsetX, -116}, {320, 34}, false, true);
}

AboutMenu* BuildAboutMenuScreen(SceneContext& context, bool wide) {
    const AboutLook& look = wide ? kWide : kPortrait;
    const ui::MenuScreenParts parts = ui::MenuScreen(context, wide ? "AboutMenu4LowAspectRatio" : "AboutMenu");
    auto* controller = parts.screen->AddComponent<AboutMenu>();
    controller->canvasType = GameCanvasType::AboutMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
    controller->isCanvas4LowAspectRatio = wide;
    controller->browser = context.services.browser;
    controller->clipboard = context.services.clipboard;

    ui::ScreenTitle(parts.screen, "About", wide ? 0.88f : 0.9f, 56);
    StudioMark(parts.screen, look.markAnchor, look.markOffsetX);

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    float anchorY = look.firstButtonY;
    for (const AboutButton& entry : kButtons) {
        ui::PillStyle style;
        style.background = entry.colour;
        style.icon = entry.icon;
        // Back is known by its handler, not by its name or place in the table. This decides its
        // portrait height, its narrower size and which button becomes the closing one.
        const bool back = entry.onClick == &AboutMenu::OnCancelClicked;
        if (back && !wide) {
            anchorY = 0.1f; // Back sits where every other screen has it
        }
        engine::Button* button =
            ui::PillButton(group, entry.name, entry.caption, {0.5f, anchorY}, {look.buttonsOffsetX, 0},
                           back ? engine::Vector2{220, 80} : look.buttonSize, style);
        ui::OnClick(button, controller, entry.onClick);
        if (back) {
            // The layout tour passes this object to the check as the screen's closing button.
            controller->closingButton = button->gameObject();
        }
        anchorY -= look.buttonStep;
    }
    return controller;
}

} // namespace

GameCanvasController* BuildAboutMenu(SceneContext& context) { return BuildAboutMenuScreen(context, false); }

GameCanvasController* BuildAboutMenu4LowAspectRatio(SceneContext& context) {
    return BuildAboutMenuScreen(context, true);
}

} // namespace zelvoria
