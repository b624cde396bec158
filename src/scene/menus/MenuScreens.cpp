/*
 * Builds the exit and pause screens and two shared panels, the message window and the question
 * before a web page is opened. The screens start from ui::MenuScreen, which supplies the object
 * for the controller and the background it is given as its canvas panel. The shared panels are put
 * straight under the canvas root, come in two variants chosen by a flag, and are hidden before
 * they are returned. In each builder the component exists before the buttons, because a click is
 * bound to a handler on it.
 */
#include "scene/menus/MenuScreens.h"

#include "effects/ImageAnimatedGif.h"
#include "menus/ExitGameMenu.h"
#include "menus/GamePausedMenu.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "menus/PanelDisplayMessageWindow.h"
#include "scene/SceneContext.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {
// Sets only the colour and the icon; the font size and the rest keep the defaults of PillStyle.
ui::PillStyle Pill(engine::Color background, MenuIcon icon) {
    ui::PillStyle style;
    style.background = background;
    style.icon = icon;
    return style;
}
} // namespace

GameCanvasController* BuildExitGameMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "ExitGameMenu");
    auto* controller = parts.screen->AddComponent<ExitGameMenu>();
    controller->canvasType = GameCanvasType::ExitGameMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
    // The controller gets the means to quit from the services instead of reaching for the platform
    // itself.
    controller->quitApplication = context.services.quitApplication;

    ui::EmojiPicture(context, parts.screen, "Picture", "See-no-evil-monkey", {0.5f, 0.73f}, {0, 0}, 170);
    engine::GameObject* card = ui::Card(parts.screen, "Card", {0.5f, 0.45f}, {0, 0}, {460, 330});
    ui::InkLabel(card, "Question", "Leave the game?", 38, {0.5f, 0.80f}, {0, 0}, {420, 64}, true);
    ui::InkLabel(card, "Hint", "Your progress is saved.", 24, {0.5f, 0.60f}, {0, 0}, {420, 44}, false, true);
    // Both buttons are 188 wide and stand 104 to either side of the middle, which leaves 20
    // between them and 32 to each edge of the 460 wide card.
    engine::Button* stay = ui::PillButton(card, "ButtonCancel", "Stay", {0.5f, 0.24f}, {-104, 0}, {188, 76},
                                          Pill(ui::palette::kCalm, MenuIcon::Back));
    ui::OnClick(stay, controller, &ExitGameMenu::OnCancelClicked);
    // Stay is the closing button, not Leave, so the choice registered for closing this screen is
    // the one that keeps the game running.
    controller->closingButton = stay->gameObject();
    ui::OnClick(ui::PillButton(card, "ButtonOk", "Leave", {0.5f, 0.24f}, {104, 0}, {188, 76},
                               Pill(ui::palette::kBad, MenuIcon::Check)),
                controller, &ExitGameMenu::OnOkClicked);
    return controller;
}

GameCanvasController* BuildGamePausedMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "GamePausedMenu");
    auto* controller = parts.screen->AddComponent<GamePausedMenu>();
    controller->canvasType = GameCanvasType::GamePausedMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    ui::ScreenTitle(parts.screen, "Paused", 0.86f, 60);
    ui::InkLabel(parts.screen, "Hint", "The clock waits for you.", 24, {0.5f, 0.795f}, {0, 0}, {480, 44}, false, true);
    // The frame limit set below is a field of the picture's ImageAnimatedGif, so a replacement for
    // this picture has to be an animated one too.
    engine::Image* sleep = ui::EmojiPicture(context, parts.screen, "Picture", "Sleep", {0.5f, 0.60f}, {0, 0}, 220);
    // The z's drift slowly enough to look as smooth at ten pictures a second, and a paused board
    // that redraws ten times a second instead of thirty leaves the processor to the rest of the desktop.
    sleep->gameObject()->GetComponent<ImageAnimatedGif>()->_maxFramesPerSecond = 10;
    engine::Button* resume = ui::PillButton(parts.screen, "ButtonContinue", "Continue", {0.5f, 0.36f}, {0, 0},
                                            {340, 88}, Pill(ui::palette::kAccent, MenuIcon::Play));
    ui::OnClick(resume, controller, &GamePausedMenu::OnContiuneGameClicked);
    // Continue is the closing button here; Main Menu is an ordinary button with its own handler.
    controller->closingButton = resume->gameObject();
    ui::OnClick(ui::PillButton(parts.screen, "ButtonMainMenu", "Main Menu", {0.5f, 0.25f}, {0, 0}, {340, 80},
                               Pill(ui::theme::kSlate, MenuIcon::Home)),
                controller, &GamePausedMenu::OnMainMenuClicked);
    return controller;
}

// The two variants differ in name and height only: the window stands at 0.12 of the screen for a
// low aspect ratio and at 0.16 otherwise.
PanelDisplayMessageWindow* BuildMessageWindow(SceneContext& context, bool lowAspectRatio) {
    const engine::Vector2 size{500, 76};
    engine::GameObject* window = ui::Box(
        context.canvasRoot, lowAspectRatio ? "PanelDisplayMessageWindow4LowAspectRatio" : "PanelDisplayMessageWindow",
        {0.5f, lowAspectRatio ? 0.12f : 0.16f}, {0, 0}, size);
    // The shadow is added before the face and lowered by 5, so only a strip of it shows below.
    engine::GameObject* shadow = ui::Stretch(window, "Shadow");
    shadow->transform()->anchoredPosition = {0, -5};
    ui::RoundedFill(shadow, size, 24, ui::theme::kShadow);
    ui::RoundedFill(ui::Stretch(window, "Face"), size, 24, {0.13f, 0.14f, 0.19f, 0.96f});
    ui::IconImage(window, "Icon", MenuIcon::Info, {0, 0.5f}, {40, 0}, 38, {0.98f, 0.80f, 0.30f, 1});
    engine::GameObject* textObject = ui::Stretch(window, "TextMessage");
    textObject->transform()->anchoredPosition = {30, 0};
    // Together with the shift of 30 above, this leaves a text area 400 wide that begins 80 from
    // the left and ends 20 from the right. The icon covers 21 to 59, so a long message does not
    // run into it.
    textObject->transform()->sizeDelta = {-100, -6};
    engine::Text* text = ui::Label(textObject, "", 21, ui::palette::kInkOnDark);
    auto* panel = window->AddComponent<PanelDisplayMessageWindow>();
    panel->_textMessage = text;
    // The component sits on the window itself, so it becomes inactive along with it. The text is
    // still empty at this point.
    window->SetActive(false);
    return panel;
}

PanelConsentForOpenUrl* BuildConsentPanel(SceneContext& context, bool lowAspectRatio) {
    engine::GameObject* shade = ui::Shade(context.canvasRoot, lowAspectRatio ? "PanelConsentForOpenUrl4LowAspectRatio"
                                                                             : "PanelConsentForOpenUrl");
    engine::GameObject* card = ui::Card(shade, "Card", {0.5f, 0.5f}, {0, 0}, {470, 400});
    ui::IconImage(card, "Icon", MenuIcon::Info, {0.5f, 0.84f}, {0, 0}, 60, ui::palette::kCalm);
    ui::InkLabel(card, "Question", "Open this page\nin your browser?", 27, {0.5f, 0.63f}, {0, 0}, {440, 76}, true);
    // Left empty for the panel to fill; the question above it is fixed and does not name the page.
    engine::Text* description =
        ui::LabelBox(card, "TextUrlDescription", "", 23, ui::palette::kCalm, {0.5f, 0.43f}, {0, 0}, {440, 64});
    // The page's name in the link colour of the scheme, readable on the card either way.
    ui::FollowColourScheme(description->gameObject(), ui::palette::kCalm, {0.56f, 0.76f, 0.98f, 1});
    auto* panel = shade->AddComponent<PanelConsentForOpenUrl>();
    panel->gameConfiguration = context.configuration;
    panel->_textUrlDescription = description;
    // Both services are handed over here, so the panel needs no access to the scene's context
    // later.
    panel->browser = context.services.browser;
    panel->clipboard = context.services.clipboard;
    // At 200 wide and 110 to either side, the buttons keep 20 between them and 25 to the card's
    // edges.
    ui::OnClick(ui::PillButton(card, "ButtonClose", "Not now", {0.5f, 0.17f}, {-110, 0}, {200, 76},
                               Pill(ui::theme::kSlate, MenuIcon::Back)),
                panel, &PanelConsentForOpenUrl::OnCloseClicked);
    ui::OnClick(ui::PillButton(card, "ButtonOpen", "Open", {0.5f, 0.17f}, {110, 0}, {200, 76},
                               Pill(ui::palette::kAccent, MenuIcon::Check)),
                panel, &PanelConsentForOpenUrl::OnOpenUrlClicked);
    shade->SetActive(false);
    return panel;
}

} // namespace zelvoria
