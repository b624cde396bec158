#include "menus/MainMenuController.h"
#include "scene/SceneContext.h"
#include "scene/Ui.h"
#include "scene/menus/MenuScreens.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

struct MainMenuButton {
    const char* name;
    const char* caption;
    void (MainMenuController::*onClick)();
    engine::Color colour;
};

constexpr MainMenuButton kButtons[] = {
    {"ButtonPlay", "Play", &MainMenuController::OnPlayClicked, ui::palette::kAccent},
    {"ButtonLevels", "Levels", &MainMenuController::OnLevelsClicked, ui::palette::kCalm},
    {"ButtonStore", "Store", &MainMenuController::OnStoreMenuClicked, ui::palette::kGood},
    {"ButtonSettings", "Settings", &MainMenuController::OnSettingssClicked, ui::palette::kCalm},
    {"ButtonAbout", "About", &MainMenuController::OnAboutClicked, ui::palette::kInk},
};

MainMenuController* BuildMainMenuScreen(SceneContext& context, bool wide) {
    engine::GameObject* screen = ui::Stretch(context.canvasRoot, wide ? "MainMenu4LowAspectRatio" : "MainMenu");
    engine::GameObject* background = ui::Stretch(screen, "Background");
    ui::Fill(background, context.configuration->darkModeOffMainBGColor, true);

    ui::LabelBox(screen, "Title", "Zelvoria", wide ? 84.0f : 92.0f, ui::palette::kAccentDark, {0.5f, 0.84f}, {0, 0},
                 {500, 130}, true);
    ui::LabelBox(screen, "Tagline", "Find the odd one out", 30, ui::palette::kInk, {0.5f, 0.76f}, {0, 0}, {500, 50});

    engine::GameObject* group = ui::Stretch(screen, "ButtonIconGroup");
    auto* controller = screen->AddComponent<MainMenuController>();
    for (int i = 0; i < 5; ++i) {
        const MainMenuButton& spec = kButtons[i];
        ui::ButtonStyle style;
        style.background = spec.colour;
        engine::Vector2 offset{0, 0};
        engine::Vector2 size{320, 84};
        float anchorY = 0.60f - 0.105f * static_cast<float>(i);
        if (wide && i > 0) {
            // On a wide window the four smaller buttons sit in two columns under Play.
            const int column = (i - 1) % 2;
            const int row = (i - 1) / 2;
            offset = {column == 0 ? -150.0f : 150.0f, 0};
            size = {280, 84};
            anchorY = 0.46f - 0.13f * static_cast<float>(row);
        }
        engine::Button* button = ui::CaptionButton(group, spec.name, spec.caption, {0.5f, anchorY}, offset, size, style);
        ui::OnClick(button, controller, spec.onClick);
    }

    engine::GameObject* notices = ui::Box(screen, "DevelopmentNotices", {0.5f, 0.05f}, {0, 0}, {520, 44});
    ui::Fill(notices, {0.98f, 0.85f, 0.25f, 0.9f});
    ui::Label(ui::Stretch(notices, "Text"), "Development build: test ads, data reset at start", 18,
              ui::palette::kInk);

    controller->canvasType = GameCanvasType::MainMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = background;
    controller->isCanvas4LowAspectRatio = wide;
    controller->_isNotProdAppNotifiersContainer = notices;
    controller->_buttonIconGroup = group;
    return controller;
}

} // namespace

GameCanvasController* BuildMainMenu(SceneContext& context) { return BuildMainMenuScreen(context, false); }

GameCanvasController* BuildMainMenu4LowAspectRatio(SceneContext& context) {
    return BuildMainMenuScreen(context, true);
}

} // namespace zelvoria
