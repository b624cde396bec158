#include "scene/gameplay/LevelScreenLayout.h"

#include <string>

#include "ads/GoogleAd.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/PuzzleBoardArea.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "scene/SceneContext.h"
#include "scene/gameplay/LevelOverlays.h"
#include "scene/gameplay/LevelTemplates.h"
#include "scene/menus/HintPanelLayout.h"
#include "scene/ui/MenuIcons.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/Ui.h"
#include "shell/ConfigurationPart.h"
#include "shell/WindowShapeLayout.h"
#include "shell/configuration/ScreenColorsConfiguration.h"

namespace zelvoria {

namespace {

constexpr const char* kDiamondPicture = "noto-emoji-animation/Gem-stone/000.png";
constexpr int kDefaultGrid = 3;
constexpr engine::Color kGameNameColor{0.13f, 0.14f, 0.19f, 1};

// Where the head-up parts sit: a tall window lays them out in rows from its top edge, a wide one
// in a column along its left edge. Offsets are the centres, from the top of the area. The screen
// is one and the same in both shapes, so a resized window keeps the board that is being played;
// each part moves to its place for the shape.
struct HudPlan {
    engine::Vector2 title;
    engine::Vector2 pause;
    engine::Vector2 hint;
    engine::Vector2 scoreCounter;
    engine::Vector2 diamondCounter;
    engine::Vector2 starCounter;
    engine::Vector2 lifeCounter;
    engine::Vector2 bar;
    float barWidth;
    engine::Vector2 seconds;
};

constexpr HudPlan kTallPlan{
    .title = {0, -50},
    .pause = {-208, -50},
    .hint = {196, -50},
    .scoreCounter = {-192, -128},
    .diamondCounter = {-64, -128},
    .starCounter = {64, -128},
    .lifeCounter = {192, -128},
    .bar = {-28, -196},
    .barWidth = 420,
    .seconds = {214, -196},
};
constexpr HudPlan kWidePlan{
    .title = {0, -48},
    .pause = {-70, -124},
    .hint = {66, -124},
    .scoreCounter = {-66, -214},
    .diamondCounter = {66, -214},
    .starCounter = {-66, -288},
    .lifeCounter = {66, -288},
    .bar = {-26, -360},
    .barWidth = 220,
    .seconds = {122, -360},
};
constexpr engine::Vector2 kCounterSize{122, 58};
constexpr float kWideColumnWidth = 300;
// In a tall window the share button sits between the board and the banner (the board keeps clear
// of it, see BoardInsetsFor).
constexpr engine::Vector2 kTallShareButton{0, 116};
constexpr float kBarHeight = 26;

// A part anchored at the top centre of the head-up area, at its place in each plan.
void PlaceOnHud(engine::GameObject* part, engine::Vector2 tall, engine::Vector2 wide, engine::Vector2 tallSize,
                engine::Vector2 wideSize) {
    auto* layout = part->AddComponent<WindowShapeLayout>();
    layout->tall.anchorMin = layout->tall.anchorMax = {0.5f, 1.0f};
    layout->tall.anchoredPosition = tall;
    layout->tall.sizeDelta = tallSize;
    layout->wide.anchorMin = layout->wide.anchorMax = {0.5f, 1.0f};
    layout->wide.anchoredPosition = wide;
    layout->wide.sizeDelta = wideSize;
    layout->Apply();
}

void PlaceOnHud(engine::GameObject* part, engine::Vector2 tall, engine::Vector2 wide) {
    const engine::Vector2 size = part->transform()->sizeDelta;
    PlaceOnHud(part, tall, wide, size, size);
}

// A counter: its animated icon on the left, the number on the right.
engine::Text* IconCounter(engine::GameObject* card, const std::string& gifName, ImageAnimatedGif** icon,
                          float cycleSeconds = 1.2f) {
    const engine::Vector2 size = card->transform()->sizeDelta;
    engine::GameObject* iconObject = ui::Box(card, "Icon", {0, 0.5f}, {26, 0}, {38, 38});
    *icon = AddAnimatedEmoji(iconObject, gifName, cycleSeconds, true);
    // Room for four digits on one line: a long-time player's diamonds never wrap inside the pill.
    constexpr float kTextLeft = 47;
    const float width = size.x - kTextLeft - 5;
    engine::Text* text =
        ui::InkLabel(card, "Text", "0", 24, {0, 0.5f}, {kTextLeft + width * 0.5f, 0}, {width, 48}, true);
    text->wrap = false;
    return text;
}

// The whole screen in a tall window, a column along the left edge in a wide one.
engine::GameObject* HudArea(engine::GameObject* screen) {
    engine::GameObject* hud = ui::Stretch(screen, "Hud");
    auto* layout = hud->AddComponent<WindowShapeLayout>();
    layout->tall.anchorMin = {0, 0};
    layout->tall.anchorMax = {1, 1};
    layout->tall.sizeDelta = {0, 0};
    layout->wide.anchorMin = {0, 0};
    layout->wide.anchorMax = {0, 1};
    layout->wide.pivot = {0, 0.5f};
    layout->wide.sizeDelta = {kWideColumnWidth, 0};
    layout->Apply();
    return hud;
}

void BuildTimeBar(ShortV2GameController* controller, engine::GameObject* hud) {
    const engine::Vector2 tallSize{kTallPlan.barWidth, kBarHeight};
    const engine::Vector2 wideSize{kWidePlan.barWidth, kBarHeight};
    engine::GameObject* bar = ui::Box(hud, "PanelTimeBar", {0.5f, 1.0f}, kTallPlan.bar, tallSize);
    PlaceOnHud(bar, kTallPlan.bar, kWidePlan.bar, tallSize, wideSize);
    // The bar's background is a sliced rounded picture, so its corners stay round at either plan's
    // width; both plans ask for the picture of their own size, which the boxes of one radius share.
    engine::GameObject* background = ui::Stretch(bar, "Background");
    controller->imageTimeBarBG = ui::RoundedFill(background, tallSize, 13, {0.3f, 0.33f, 0.42f, 1});
    auto* look = background->AddComponent<WindowShapeLayout>();
    look->tall.anchorMin = look->wide.anchorMin = {0, 0};
    look->tall.anchorMax = look->wide.anchorMax = {1, 1};
    look->tall.sizeDelta = look->wide.sizeDelta = {0, 0};
    look->tall.sprite = controller->imageTimeBarBG->sprite;
    look->wide.sprite = MenuIcons::RoundedBox(wideSize, 13);
    engine::GameObject* area = ui::Stretch(bar, "FillArea");
    area->transform()->sizeDelta = {-8, -8};
    // The fill is anchored at the area's left edge and pivots about its centre, so the timer can
    // shrink it towards that edge; at full time it is as wide as the area.
    engine::GameObject* fill = engine::GameObject::Create("ImageTimeBarFill", area);
    engine::RectTransform* rect = fill->transform();
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {0, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {kTallPlan.barWidth - 8, kBarHeight - 8};
    rect->anchoredPosition = {(kTallPlan.barWidth - 8) * 0.5f, 0};
    controller->imageTimeBarFill = ui::Fill(fill, {0.2f, 0.7f, 0.45f, 1});
    controller->timeBarFillSpansItsArea = true;
    controller->panelTimeBar = bar;
    controller->textTimeLeft =
        ui::InkLabel(hud, "TextTimeLeft", "15", 30, {0.5f, 1.0f}, kTallPlan.seconds, {64, 44}, true);
    PlaceOnHud(controller->textTimeLeft->gameObject(), kTallPlan.seconds, kWidePlan.seconds);
}

void BuildEarnedItems(SceneContext& context, ShortV2GameController* controller, engine::GameObject* screen) {
    engine::GameObject* holder = ui::Box(screen, "EarnedItemsHolder", {0.5f, 0.5f}, {0, 0}, {10, 10});
    engine::GameObject* score = ui::Box(holder, "EarnedScoreHolder", {0.5f, 0.5f}, {0, 34}, {160, 56});
    controller->earnedScoreText = ui::LabelBox(score, "EarnedScoreText", "+0", 44, ui::palette::kAccentDark,
                                               {0.5f, 0.5f}, {0, 0}, {160, 56}, true);
    engine::GameObject* diamond = ui::Box(holder, "EarnedDiamondHolder", {0.5f, 0.5f}, {0, -26}, {150, 52});
    controller->earnedDiamondText = ui::LabelBox(diamond, "EarnedDiamondText", "+0", 36, ui::palette::kCalm,
                                                 {0.5f, 0.5f}, {-28, 0}, {90, 52}, true);
    engine::GameObject* picture = ui::Box(diamond, "EarnedDiamondImage", {0.5f, 0.5f}, {40, 0}, {46, 46});
    controller->earnedDiamondImage = ui::Fill(picture, {1, 1, 1, 1});
    controller->earnedDiamondImage->preserveAspect = true;
    LoadPictureInto(context, controller->earnedDiamondImage.get(), kDiamondPicture);
    controller->earnedItemsHolder = holder;
    controller->earnedScoreHolder = score;
    controller->earnedDiamondHolder = diamond;
    holder->SetActive(false);
}

// The share button: under the board in a tall window, at the foot of the column in a wide one.
void BuildShareButton(ShortV2GameController* controller, engine::GameObject* screen) {
    ui::PillStyle style;
    style.background = ui::palette::kAccent;
    style.icon = MenuIcon::Share;
    style.fontSize = 26;
    style.radius = 20;
    engine::Button* share =
        ui::PillButton(screen, "ButtonShare", "Share", {0.5f, 0.0f}, kTallShareButton, {200, 60}, style);
    ui::OnClick(share, controller, &ShortV2GameController::OnShareLevelClicked);
    auto* layout = share->gameObject()->AddComponent<WindowShapeLayout>();
    layout->tall.anchorMin = layout->tall.anchorMax = {0.5f, 0.0f};
    layout->tall.anchoredPosition = kTallShareButton;
    layout->tall.sizeDelta = {200, 60};
    layout->wide.anchorMin = layout->wide.anchorMax = {0.0f, 1.0f};
    layout->wide.anchoredPosition = {kWideColumnWidth * 0.5f, -446};
    layout->wide.sizeDelta = {200, 60};
    layout->Apply();
}

// The game's name across the foot of the screen, where the banner sits: shown only while the
// share picture is taken, so the picture says where it comes from instead of showing an ad.
void BuildGameNamePanel(ShortV2GameController* controller, engine::GameObject* screen) {
    engine::GameObject* panel = engine::GameObject::Create("PanelGameName", screen);
    engine::RectTransform* rect = panel->transform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 66};
    ui::Fill(panel, kGameNameColor);
    ui::LabelBox(panel, "Text", "Zelvoria · find the odd one", 26, ui::theme::kGold, {0.5f, 0.5f}, {0, 0}, {520, 56},
                 true);
    panel->SetActive(false);
    controller->_panelGameName = panel;
}

} // namespace

ShortV2GameController* BuildLevelScreenLayout(SceneContext& context, PanelLevelLoading* loading) {
    const engine::Ref<GameConfiguration>& configuration = context.configuration;
    engine::GameObject* screen = ui::Stretch(context.canvasRoot, "GameUI");
    auto* controller = screen->AddComponent<ShortV2GameController>();
    controller->canvasType = GameCanvasType::GameUI;
    controller->gameConfiguration = configuration;
    controller->panelLevelLoading = loading;
    controller->_recordingNotes = "Boards are cloned under GamePanel; the head-up parts sit above them.";

    // Boards are cloned under the game panel, so they are drawn over its background and below
    // everything that follows it.
    engine::GameObject* gamePanel = ui::Stretch(screen, "GamePanel");
    ui::Fill(gamePanel, ConfigurationPart<ScreenColorsConfiguration>(configuration)->darkModeOffMainBGColor, true);
    auto* boardArea = gamePanel->AddComponent<PuzzleBoardArea>();
    const BoardInsets tallInsets = BoardInsetsFor(false);
    const BoardInsets wideInsets = BoardInsetsFor(true);
    boardArea->tall = {tallInsets.left, tallInsets.right, tallInsets.top, tallInsets.bottom};
    boardArea->wide = {wideInsets.left, wideInsets.right, wideInsets.top, wideInsets.bottom};
    controller->_gamePanel = gamePanel;
    controller->canvasPanel = gamePanel;
    controller->puzzleObjectsGridLayoutGroupTemplate = context.gridTemplates[kDefaultGrid];

    engine::GameObject* hud = HudArea(screen);
    controller->textLevel = ui::LabelBox(hud, "TextLevel", "Level 1/1", 32, ui::palette::kInk, {0.5f, 1.0f},
                                         kTallPlan.title, {230, 56}, true);
    PlaceOnHud(controller->textLevel->gameObject(), kTallPlan.title, kWidePlan.title);
    // "Level 3/2" is the third level's second board: the caption under it says which number is which.
    ui::InkLabel(controller->textLevel->gameObject(), "Caption", "LEVEL / BOARD", 13, {0.5f, 0}, {0, -4}, {200, 18},
                 true, true);

    ui::PillStyle pauseStyle;
    pauseStyle.radius = 20;
    engine::Button* pause = ui::PillButton(hud, "ButtonPause", "", {0.5f, 1.0f}, kTallPlan.pause, {76, 70}, pauseStyle);
    ui::IconImage(pause->gameObject(), "Icon", MenuIcon::Pause, {0.5f, 0.5f}, {0, 0}, 38, ui::palette::kInkOnDark);
    ui::OnClick(pause, controller, &ShortV2GameController::OnPauseGameClicked);
    PlaceOnHud(pause->gameObject(), kTallPlan.pause, kWidePlan.pause);

    ui::PillStyle hintStyle;
    hintStyle.background = ui::palette::kCalm;
    hintStyle.fontSize = 26;
    hintStyle.radius = 20;
    hintStyle.icon = MenuIcon::Diamond;
    engine::Button* hint =
        ui::PillButton(hud, "ButtonShowTargetToFind", "25x", {0.5f, 1.0f}, kTallPlan.hint, {112, 70}, hintStyle);
    ui::OnClick(hint, controller, &ShortV2GameController::OnShowTargetToFindClicked);
    controller->_buttonShowTargetToFindText = hint->gameObject()->Find("Caption")->GetComponent<engine::Text>();
    PlaceOnHud(hint->gameObject(), kTallPlan.hint, kWidePlan.hint);

    engine::GameObject* scoreCard = ui::Card(hud, "Score", {0.5f, 1.0f}, kTallPlan.scoreCounter, kCounterSize);
    ui::InkLabel(scoreCard, "Caption", "SCORE", 13, {0.5f, 1.0f}, {0, -12}, {100, 18}, true, true);
    controller->textScore =
        ui::InkLabel(scoreCard, "Text", "0", 26, {0.5f, 0.5f}, {0, -7}, {kCounterSize.x - 8, 36}, true);
    ImageAnimatedGif* icon = nullptr;
    engine::GameObject* diamondCard = ui::Card(hud, "Diamond", {0.5f, 1.0f}, kTallPlan.diamondCounter, kCounterSize);
    controller->textDiamond = IconCounter(diamondCard, "Gem-stone", &icon);
    controller->imageDiamond = icon;
    controller->scoreManagerTargetDiamond = icon->gameObject();
    engine::GameObject* starCard = ui::Card(hud, "Star", {0.5f, 1.0f}, kTallPlan.starCounter, kCounterSize);
    // The score waits for the star's animation when a star is earned: it sparkles as long as
    // its sound, no longer.
    controller->textStar = IconCounter(starCard, "Glowing-star", &icon, 0.8f);
    controller->imageStar = icon;
    engine::GameObject* lifeCard = ui::Card(hud, "Life", {0.5f, 1.0f}, kTallPlan.lifeCounter, kCounterSize);
    controller->textLife = IconCounter(lifeCard, "Heart-red", &icon);
    // The heart beats for the length of its broken-heart animation when a life goes.
    icon->_loop = false;
    controller->imageLife = icon;
    PlaceOnHud(scoreCard, kTallPlan.scoreCounter, kWidePlan.scoreCounter);
    PlaceOnHud(diamondCard, kTallPlan.diamondCounter, kWidePlan.diamondCounter);
    PlaceOnHud(starCard, kTallPlan.starCounter, kWidePlan.starCounter);
    PlaceOnHud(lifeCard, kTallPlan.lifeCounter, kWidePlan.lifeCounter);

    BuildTimeBar(controller, hud);
    BuildEarnedItems(context, controller, screen);
    // Under the panels, so their veils dim it with the board and take its taps.
    BuildShareButton(controller, screen);
    controller->panelTimeIsUp = BuildTimeIsUpPanel(screen);
    const PanelShowTargetToFindParts hintPanel = BuildPanelShowTargetToFind(context, screen);
    controller->_panelShowTargetToFind = hintPanel.panel;
    if (hintPanel.closeButton != nullptr) {
        ui::OnClick(hintPanel.closeButton, controller, &ShortV2GameController::OnShowTargetToFindCloseClicked);
    }

    BuildGameNamePanel(controller, screen);

    controller->googleBannerAd = context.levelScreenBanner;
    return controller;
}

} // namespace zelvoria
