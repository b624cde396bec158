#include "scene/menus/MenuScreens.h"

#include "menus/ExitGameMenu.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "menus/PanelDisplayMessageWindow.h"
#include "scene/PlaceholderCanvasController.h"
#include "scene/SceneContext.h"
#include "scene/Ui.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

GameCanvasController* BuildExitGameMenu(SceneContext& context) {
    engine::GameObject* screen = ui::Stretch(context.canvasRoot, "ExitGameMenu");
    engine::GameObject* background = ui::Stretch(screen, "Background");
    ui::Fill(background, context.configuration->darkModeOffMainBGColor, true);
    engine::GameObject* card = ui::Box(screen, "Card", {0.5f, 0.5f}, {0, 40}, {460, 360});
    ui::Fill(card, ui::palette::kCard);
    ui::LabelBox(card, "Question", "Leave the game?", 40, ui::palette::kInk, {0.5f, 0.72f}, {0, 0}, {420, 70}, true);
    ui::LabelBox(card, "Hint", "Your progress is saved.", 26, ui::palette::kInk, {0.5f, 0.52f}, {0, 0}, {420, 50});

    auto* controller = screen->AddComponent<ExitGameMenu>();
    controller->canvasType = GameCanvasType::ExitGameMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = background;
    controller->quitApplication = context.services.quitApplication;

    ui::ButtonStyle stay;
    stay.background = ui::palette::kCalm;
    ui::OnClick(ui::CaptionButton(card, "ButtonCancel", "Stay", {0.5f, 0.2f}, {-105, 0}, {190, 76}, stay), controller,
                &ExitGameMenu::OnCancelClicked);
    ui::ButtonStyle leave;
    leave.background = ui::palette::kBad;
    ui::OnClick(ui::CaptionButton(card, "ButtonOk", "Leave", {0.5f, 0.2f}, {105, 0}, {190, 76}, leave), controller,
                &ExitGameMenu::OnOkClicked);
    return controller;
}

GameCanvasController* BuildGameOverMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::GameOverMenu);
}
GameCanvasController* BuildGamePausedMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::GamePausedMenu);
}
GameCanvasController* BuildLevelCompletedMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::LevelCompletedMenu);
}
GameCanvasController* BuildAllLevelsCompletedMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::AllLevelsCompletedMenu);
}
GameCanvasController* BuildLevelsMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::LevelsMenu);
}
GameCanvasController* BuildGameSettingsMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::GameSettingsMenu);
}
GameCanvasController* BuildStoreMenu(SceneContext& context) {
    return BuildPlaceholderScreen(context, GameCanvasType::StoreMenu);
}

PanelDisplayMessageWindow* BuildMessageWindow(SceneContext& context, bool lowAspectRatio) {
    engine::GameObject* window =
        ui::Box(context.canvasRoot, lowAspectRatio ? "PanelDisplayMessageWindow4LowAspectRatio" : "PanelDisplayMessageWindow",
                {0.5f, 0.16f}, {0, 0}, {500, 110});
    ui::Fill(window, {0.12f, 0.12f, 0.16f, 0.94f});
    engine::Text* text = ui::Label(ui::Stretch(window, "TextMessage"), "", 24, ui::palette::kInkOnDark);
    auto* panel = window->AddComponent<PanelDisplayMessageWindow>();
    panel->_textMessage = text;
    window->SetActive(false);
    return panel;
}

PanelConsentForOpenUrl* BuildConsentPanel(SceneContext& context, bool lowAspectRatio) {
    engine::GameObject* shade =
        ui::Stretch(context.canvasRoot, lowAspectRatio ? "PanelConsentForOpenUrl4LowAspectRatio" : "PanelConsentForOpenUrl");
    ui::Fill(shade, ui::palette::kShade, true);
    engine::GameObject* card = ui::Box(shade, "Card", {0.5f, 0.5f}, {0, 0}, {470, 380});
    ui::Fill(card, ui::palette::kCard, true);
    ui::LabelBox(card, "Question", "Open this page in your browser?", 28, ui::palette::kInk, {0.5f, 0.78f}, {0, 0},
                 {430, 80}, true);
    engine::Text* description =
        ui::LabelBox(card, "TextUrlDescription", "", 26, ui::palette::kCalm, {0.5f, 0.52f}, {0, 0}, {430, 70});
    auto* panel = shade->AddComponent<PanelConsentForOpenUrl>();
    panel->gameConfiguration = context.configuration;
    panel->_textUrlDescription = description;
    panel->browser = context.services.browser;
    ui::ButtonStyle close;
    close.background = ui::palette::kInk;
    ui::OnClick(ui::CaptionButton(card, "ButtonClose", "Not now", {0.5f, 0.18f}, {-110, 0}, {200, 76}, close), panel,
                &PanelConsentForOpenUrl::OnCloseClicked);
    ui::OnClick(ui::CaptionButton(card, "ButtonOpen", "Open", {0.5f, 0.18f}, {110, 0}, {200, 76}), panel,
                &PanelConsentForOpenUrl::OnOpenUrlClicked);
    shade->SetActive(false);
    return panel;
}

} // namespace zelvoria
