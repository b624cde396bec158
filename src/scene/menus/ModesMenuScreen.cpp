/*
 * Builds the screen of game modes: three rows made by Row, a share button under the daily one, a
 * line for the outcome and Back. Row returns pointers to the parts of a row, and the builder
 * passes on to the ModesMenu controller just those it needs. Texts and colours set here are the
 * starting state, and the controller holds the parts that may change.
 */
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Translation.h"
#include "menus/ModesMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

// Dark enough for the white captions (at least 4.5:1).
constexpr engine::Color kEndlessColour{0.0f, 0.40f, 0.44f, 1};
constexpr engine::Color kDailyColour = ui::palette::kAccent;

// A mode: its button, and under it a line about it (its best, the day's result).
struct ModeRow {
    // These pointers only refer to parts of the scene, so the struct can be copied and dropped
    // freely.
    engine::Button* button;
    engine::Text* caption;
    engine::Text* note;
};

ModeRow Row(engine::GameObject* parent, const std::string& name, const std::string& caption, float anchorY,
            engine::Color colour, MenuIcon icon, const std::string& note) {
    ui::PillStyle style;
    style.background = colour;
    style.icon = icon;
    style.fontSize = 26;
    engine::Button* button = ui::PillButton(parent, name, caption, {0.5f, anchorY}, {0, 0}, {400, 72}, style);
    // Dropping the first six letters, "Button", turns "ButtonEndless" into "TextEndlessNote". A
    // name must therefore begin with that word; one shorter than six letters makes substr throw.
    // The line's middle is 60 below the button's, which leaves 7 between the 72 high button and
    // the 34 high text.
    engine::Text* line = ui::InkLabel(parent, "Text" + name.substr(6) + "Note", note, 20, {0.5f, anchorY}, {0, -60},
                                      {480, 34}, false, true);
    line->wrap = false;
    // The caption is not returned by PillButton, so it is looked up as the Text found inside the
    // button.
    return {button, button->gameObject()->GetComponentInChildren<engine::Text>(), line};
}

} // namespace

GameCanvasController* BuildModesMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "ModesMenu");
    auto* controller = parts.screen->AddComponent<ModesMenu>();
    controller->canvasType = GameCanvasType::ModesMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    ui::ScreenTitle(parts.screen, "Modes", 0.9f, 56);
    // N_ marks a text for translation, as is usual with gettext, since here it passes through
    // Row's parameters.
    const ModeRow endless = Row(parts.screen, "ButtonEndless", N_("Endless"), 0.76f, kEndlessColour,
                                MenuIcon::Hourglass, N_("Three lives, no end, ever harder"));
    ui::OnClick(endless.button, controller, &ModesMenu::OnEndlessClicked);
    controller->_endlessButton = endless.button;
    // Looked up by name, so it depends on PillButton calling its coloured part "Face".
    controller->_endlessFace = endless.button->gameObject()->Find("Face")->GetComponent<engine::Image>();
    // The same colour the row was built with, so the button starts out looking open; the closed
    // colour is the slate used for Back.
    controller->_endlessOpenColour = kEndlessColour;
    controller->_endlessClosedColour = ui::theme::kSlate;
    controller->_endlessCaption = endless.caption;
    controller->_endlessNote = endless.note;

    const ModeRow daily = Row(parts.screen, "ButtonDaily", N_("Daily Challenge"), 0.60f, kDailyColour, MenuIcon::Clock,
                              N_("Twelve boards, the same for everyone today"));
    ui::OnClick(daily.button, controller, &ModesMenu::OnDailyClicked);
    controller->_dailyCaption = daily.caption;
    controller->_dailyNote = daily.note;
    ui::PillStyle share;
    share.background = ui::palette::kGood;
    share.icon = MenuIcon::Share;
    share.fontSize = 22;
    engine::Button* shareButton =
        ui::PillButton(parts.screen, "ButtonShareDaily", "Share Result", {0.5f, 0.485f}, {0, 0}, {260, 60}, share);
    ui::OnClick(shareButton, controller, &ModesMenu::OnShareClicked);
    // The controller keeps the whole object, not the button component, so the pill can be shown or
    // hidden as one.
    controller->_shareButton = shareButton->gameObject();

    const ModeRow relaxed = Row(parts.screen, "ButtonRelaxed", N_("Relaxed Mode Off"), 0.36f, ui::theme::kPurple,
                                MenuIcon::Heart, N_("The levels without a clock or lives"));
    ui::OnClick(relaxed.button, controller, &ModesMenu::OnRelaxedClicked);
    // Only the caption is kept, as it states whether the mode is on; the note under it stays as
    // built.
    controller->_relaxedCaption = relaxed.caption;

    engine::Text* outcome =
        ui::InkLabel(parts.screen, "TextOutcome", "", 24, {0.5f, 0.215f}, {0, 0}, {500, 40}, true, false);
    outcome->wrap = false;
    controller->_outcome = outcome;
    // Hidden while it has no text, so the controller must activate it as well as fill it.
    outcome->gameObject()->SetActive(false);

    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton =
        ui::PillButton(parts.screen, "ButtonBack", "Back", {0.5f, 0.1f}, {0, 0}, {240, 80}, back);
    ui::OnClick(backButton, controller, &ModesMenu::OnCancelClicked);
    controller->closingButton = backButton->gameObject();
    return controller;
}

} // namespace zelvoria
