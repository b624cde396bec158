#include "menus/MainMenuController.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuLayout.h"
#include "scene/menus/MenuScreens.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

struct MainMenuButton {
    const char* name;
    const char* caption;
    void (MainMenuController::*onClick)();
    engine::Color colour;
    MenuIcon icon;
};

constexpr MainMenuButton kButtons[] = {
    {"ButtonPlay", "Play", &MainMenuController::OnPlayClicked, ui::palette::kAccent, MenuIcon::Play},
    {"ButtonLevels", "Levels", &MainMenuController::OnLevelsClicked, ui::palette::kCalm, MenuIcon::Levels},
    {"ButtonStore", "Store", &MainMenuController::OnStoreMenuClicked, ui::palette::kGood, MenuIcon::Store},
    {"ButtonSettings", "Settings", &MainMenuController::OnSettingssClicked, ui::theme::kPurple, MenuIcon::Settings},
    {"ButtonAbout", "About", &MainMenuController::OnAboutClicked, ui::theme::kSlate, MenuIcon::Info},
};

// Portrait: the title above one column of buttons. Wide windows: the title on the left, the
// buttons in a column on the right.
struct MainMenuLook {
    engine::Vector2 titleAnchor;
    float titleSize;
    float buttonsX;
    float firstButtonY;
    float buttonStep;
    engine::Vector2 playSize;
    engine::Vector2 buttonSize;
};

constexpr MainMenuLook kPortrait{{0.5f, 0.835f}, 92, 0.5f, 0.545f, 0.098f, {340, 96}, {340, 80}};
constexpr MainMenuLook kWide{{0.29f, 0.60f}, 70, 0.72f, 0.74f, 0.118f, {300, 96}, {300, 82}};

MainMenuController* BuildMainMenuScreen(SceneContext& context, bool wide) {
    const MainMenuLook& look = wide ? kWide : kPortrait;
    const ui::MenuScreenParts parts = ui::MenuScreen(context, wide ? "MainMenu4LowAspectRatio" : "MainMenu");
    auto* controller = parts.screen->AddComponent<MainMenuController>();

    engine::Text* title = ui::LabelBox(parts.screen, "Title", "Zelvoria", look.titleSize, ui::theme::kTitleLight,
                                       look.titleAnchor, {0, 0}, {500, 130}, true);
    ui::FollowColourScheme(title->gameObject(), ui::theme::kTitleLight, ui::theme::kTitleDark);
    ui::InkLabel(parts.screen, "Tagline", "Find the odd one out", 30, look.titleAnchor, {0, -82}, {500, 50}, false,
                 true);
    const engine::Vector2 row{look.titleAnchor.x, look.titleAnchor.y};
    const float rowY = wide ? -190.0f : -170.0f;
    ui::EmojiPicture(context, parts.screen, "PictureDiamond", "Gem-stone", row, {-96, rowY}, 76);
    ui::EmojiPicture(context, parts.screen, "PictureFace", "Sunglasses-face", row, {0, rowY}, 92);
    ui::EmojiPicture(context, parts.screen, "PictureStar", "Glowing-star", row, {96, rowY}, 76);

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    float anchorY = look.firstButtonY;
    for (const MainMenuButton& spec : kButtons) {
        const bool play = spec.onClick == &MainMenuController::OnPlayClicked;
        ui::PillStyle style;
        style.background = spec.colour;
        style.icon = spec.icon;
        style.fontSize = play ? 34.0f : 28.0f;
        engine::Button* button = ui::PillButton(group, spec.name, spec.caption, {look.buttonsX, anchorY}, {0, 0},
                                                play ? look.playSize : look.buttonSize, style);
        ui::OnClick(button, controller, spec.onClick);
        anchorY -= play ? look.buttonStep * 1.1f : look.buttonStep;
    }

    const engine::Vector2 noticeSize{520, 40};
    engine::GameObject* notices = ui::Box(parts.screen, "DevelopmentNotices", {0.5f, 0.028f}, {0, 0}, noticeSize);
    ui::RoundedFill(notices, noticeSize, 12, {0.98f, 0.85f, 0.25f, 0.95f});
    ui::Label(ui::Stretch(notices, "Text"), "Development build: test ads, data reset at start", 18, ui::palette::kInk);

    controller->canvasType = GameCanvasType::MainMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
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
