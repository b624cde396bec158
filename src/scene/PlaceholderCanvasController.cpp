/*
 * Builds a stretched screen that shows its type's name and a Back button, which plays the back
 * sound and asks the game manager for the main menu. The builder hands the controller its screen
 * type, configuration and background panel after attaching it, and the click handler relies on
 * that configuration.
 */
#include "scene/PlaceholderCanvasController.h"

#include <string>

#include "menus/MenuSounds.h"
#include "scene/SceneContext.h"
#include "scene/Ui.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

void PlaceholderCanvasController::OnBackClicked() {
    PlayBackSound(gameConfiguration.get());
    // Without a game manager the click still sounds, but no switch takes place.
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

GameCanvasController* BuildPlaceholderScreen(SceneContext& context, GameCanvasType type) {
    const std::string name(GameCanvasTypeName(type));
    engine::GameObject* screen = ui::Stretch(context.canvasRoot, name);
    engine::GameObject* background = ui::Stretch(screen, "Background");
    ui::Fill(background, context.configuration->darkModeOffMainBGColor, true);
    ui::LabelBox(screen, "Title", name, 40, ui::palette::kInk, {0.5f, 0.6f}, {0, 0}, {480, 80}, true);
    auto* controller = screen->AddComponent<PlaceholderCanvasController>();
    controller->canvasType = type;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = background;
    engine::Button* back = ui::CaptionButton(screen, "ButtonBack", "Back", {0.5f, 0.3f}, {0, 0}, {260, 80});
    ui::OnClick(back, controller, &PlaceholderCanvasController::OnBackClicked);
    return controller;
}

} // namespace zelvoria
