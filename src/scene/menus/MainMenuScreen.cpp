/*
 * Builds the main menu in two shapes from one function, with a MainMenuLook holding the positions
 * and sizes for each. The title, tagline, player's line and pictures all hang from one anchor, and
 * the buttons come from the kButtons table in a loop that walks down the screen. Each button is
 * bound to a handler of the controller, so the controller is added first and receives its
 * remaining fields at the end.
 */
#include "effects/ImageColorAnimation.h"

#include "effects/TextAnimation.h"
#include "engine/Translation.h"
#include "menus/MainMenuController.h"
#include "menus/PlayerStandingText.h"
#include "scene/SceneContext.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {

// The handler is a pointer to a member of the controller. It does two jobs: it is what a click
// calls, and it is how the loop recognises Play.
struct MainMenuButton {
    const char* name;
    const char* caption;
    void (MainMenuController::*onClick)();
    engine::Color colour;
    MenuIcon icon;
};

// Dark enough for the white caption (5.6:1).
constexpr engine::Color kHighScoresColour{0.66f, 0.30f, 0.05f, 1};
// A deep rose, as dark for the caption (6:1).
constexpr engine::Color kStatisticsColour{0.70f, 0.18f, 0.40f, 1};
// A deep teal, as dark for the caption.
constexpr engine::Color kModesColour{0.0f, 0.40f, 0.44f, 1};

// The order here is the order on screen, from top to bottom. Eight entries in portrait end at
// 0.535 - 0.0682 - 6 * 0.062 = 0.0948 of the height; a ninth would land at 0.0328, on the notice
// at 0.028, so a new entry needs a smaller step or a higher start.
constexpr MainMenuButton kButtons[] = {
    {"ButtonPlay", N_("Play"), &MainMenuController::OnPlayClicked, ui::palette::kAccent, MenuIcon::Play},
    {"ButtonLevels", N_("Levels"), &MainMenuController::OnLevelsClicked, ui::palette::kCalm, MenuIcon::Levels},
    {"ButtonModes", N_("Modes"), &MainMenuController::OnModesClicked, kModesColour, MenuIcon::Hourglass},
    {"ButtonHighScores", N_("High Scores"), &MainMenuController::OnHighScoresClicked, kHighScoresColour,
     MenuIcon::Star},
    {"ButtonStatistics", N_("Statistics"), &MainMenuController::OnStatisticsClicked, kStatisticsColour,
     MenuIcon::Clock},
    {"ButtonStore", N_("Store"), &MainMenuController::OnStoreMenuClicked, ui::palette::kGood, MenuIcon::Store},
    {"ButtonSettings", N_("Settings"), &MainMenuController::OnSettingssClicked, ui::theme::kPurple, MenuIcon::Settings},
    {"ButtonAbout", N_("About"), &MainMenuController::OnAboutClicked, ui::theme::kSlate, MenuIcon::Info},
};

// Portrait: the title above one column of buttons. Wide windows: the title on the left, the
// buttons in a column on the right.
struct MainMenuLook {
    // The common anchor of the title column. The fields ending in Y up to rowY are offsets from
    // it, so moving this moves the tagline, the player's line and the pictures along with the
    // title.
    engine::Vector2 titleAnchor;
    // Both columns keep their distance from the middle, however wide the window.
    float titleOffsetX;
    float titleSize;
    // Under the title and its tagline: the line with the player's level and best score.
    float taglineY;
    float standingY;
    float standingSize;
    float rowY;
    float buttonsOffsetX;
    // A fraction of the screen's height, as is the step below, unlike the offsets above. The
    // column therefore spreads with the height while the buttons keep their size.
    float firstButtonY;
    float buttonStep;
    engine::Vector2 playSize;
    engine::Vector2 buttonSize;
};

constexpr MainMenuLook kPortrait{{0.5f, 0.862f}, 0, 92, -76, -120, 22, -197, 0, 0.535f, 0.062f, {340, 76}, {340, 52}};
// The title column is 380 wide around -178 and reaches 12 right of the middle; the buttons are 280
// wide around 168 and begin at 28. That leaves 16 between them, so neither can widen much without
// a new offset.
constexpr MainMenuLook kWide{{0.5f, 0.60f}, -178, 64, -82, -128, 19, -222, 168, 0.78f, 0.085f, {280, 78}, {280, 62}};

MainMenuController* BuildMainMenuScreen(SceneContext& context, bool wide) {
    const MainMenuLook& look = wide ? kWide : kPortrait;
    const ui::MenuScreenParts parts = ui::MenuScreen(context, wide ? "MainMenu4LowAspectRatio" : "MainMenu");
    auto* controller = parts.screen->AddComponent<MainMenuController>();

    engine::Text* title = ui::LabelBox(parts.screen, "Title", "Zelvoria", look.titleSize, ui::theme::kTitleLight,
                                       look.titleAnchor, {look.titleOffsetX, 0}, {wide ? 380.0f : 500.0f, 130}, true);
    ui::FollowColourScheme(title->gameObject(), ui::theme::kTitleLight, ui::theme::kTitleDark);
    // The animation works on the text it is given, so it needs the pointer as well as a place on
    // the same object.
    auto* wave = title->gameObject()->AddComponent<TextAnimation>();
    wave->_textComponent = title;
    wave->_scaleFactor = 7;
    wave->_enabled = true;
    const float columnWidth = wide ? 380.0f : 500.0f;
    ui::InkLabel(parts.screen, "Tagline", "Find the odd one out", wide ? 27.0f : 30.0f, look.titleAnchor,
                 {look.titleOffsetX, look.taglineY}, {columnWidth, 50}, false, true);
    engine::Text* standing = ui::InkLabel(parts.screen, "TextPlayerStanding", "", look.standingSize, look.titleAnchor,
                                          {look.titleOffsetX, look.standingY}, {columnWidth, 38}, true);
    // One line, however long the record's numbers grow.
    standing->wrap = false;
    // The label is created empty; this component is given the label and the configuration to fill
    // it from.
    auto* standingText = standing->gameObject()->AddComponent<PlayerStandingText>();
    standingText->_text = standing;
    standingText->gameConfiguration = context.configuration;
    const engine::Vector2 row{look.titleAnchor.x, look.titleAnchor.y};
    const float rowY = look.rowY;
    const float x = look.titleOffsetX;
    // A soft disc behind the face slowly runs through the colours.
    const engine::Vector2 haloSize{112, 112};
    // Made before the pictures so that it is drawn behind the face. At 112 across it shows a ring
    // of 10 around the face's 92, and half its size as the radius turns the square into a disc.
    engine::GameObject* halo = ui::Box(parts.screen, "Halo", row, {x, rowY}, haloSize);
    ui::RoundedFill(halo, haloSize, haloSize.x / 2, {1, 1, 1, 0.5f});
    auto* colours = halo->AddComponent<ImageColorAnimation>();
    // The alpha equals that of the fill above, so the disc stays half transparent when the
    // animation starts.
    colours->_initialColor = {115.0f / 255.0f, 1.0f, 191.0f / 255.0f, 0.5f};
    colours->speed = 1;
    // The outer pictures are 76 wide and stand 96 from the middle, so their inner edges are at 58,
    // just clear of the disc's edge at 56.
    ui::EmojiPicture(context, parts.screen, "PictureDiamond", "Gem-stone", row, {x - 96, rowY}, 76);
    ui::EmojiPicture(context, parts.screen, "PictureFace", "Sunglasses-face", row, {x, rowY}, 92);
    ui::EmojiPicture(context, parts.screen, "PictureStar", "Glowing-star", row, {x + 96, rowY}, 76);

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    float anchorY = look.firstButtonY;
    for (const MainMenuButton& entry : kButtons) {
        // Play is told apart by its handler, not by its place in the table, so moving the entry
        // keeps its larger size and caption.
        const bool play = entry.onClick == &MainMenuController::OnPlayClicked;
        ui::PillStyle style;
        style.background = entry.colour;
        style.icon = entry.icon;
        style.fontSize = play ? 34.0f : 28.0f;
        engine::Button* button =
            ui::PillButton(group, entry.name, entry.caption, {0.5f, anchorY}, {look.buttonsOffsetX, 0},
                           play ? look.playSize : look.buttonSize, style);
        ui::OnClick(button, controller, entry.onClick);
        // Play is taller than the rest, so the step after it is a tenth longer: 0.0682 instead of
        // 0.062 in portrait.
        anchorY -= play ? look.buttonStep * 1.1f : look.buttonStep;
    }

    const engine::Vector2 noticeSize{520, 40};
    // Built in every case and left active here; the controller receives it below.
    engine::GameObject* notices = ui::Box(parts.screen, "DevelopmentNotices", {0.5f, 0.028f}, {0, 0}, noticeSize);
    ui::RoundedFill(notices, noticeSize, 12, {0.98f, 0.85f, 0.25f, 0.95f});
    ui::Label(ui::Stretch(notices, "Text"), "Development build: test ads, data reset at start", 18, ui::palette::kInk);

    // Drawn over the whole menu, so added after everything on it.
    AddHowToPlayLauncher(context, parts.screen, context.services.firstStart);

    // These are set long after AddComponent returned, so nothing the controller does while being
    // added may rely on them.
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

GameCanvasController* BuildMainMenu4LowAspectRatio(SceneContext& context) { return BuildMainMenuScreen(context, true); }

} // namespace zelvoria
