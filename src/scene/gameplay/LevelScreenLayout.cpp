#include "scene/gameplay/LevelScreenLayout.h"

#include <string>

#include "ads/GoogleAd.h"
#include "effects/ImageAnimatedGif.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "platform/engine/Engine.h"
#include "scene/SceneContext.h"
#include "scene/Ui.h"
#include "scene/gameplay/LevelOverlays.h"
#include "scene/gameplay/LevelTemplates.h"
#include "scene/menus/HintPanelLayout.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

constexpr const char* kDiamondPicture = "noto-emoji-animation/Gem-stone/000.png";
constexpr int kDefaultGrid = 3;

// Where the head-up parts sit: a tall screen lays them out in rows from its top edge, the wide
// twin in a column along its left edge. Offsets are the centres, from the top of the area.
struct HudPlan {
    engine::Vector2 title;
    engine::Vector2 pause;
    engine::Vector2 hint;
    engine::Vector2 counters[4]; // score, diamond, star, life
    engine::Vector2 counterSize;
    engine::Vector2 bar;
    float barWidth;
    engine::Vector2 seconds;
};

constexpr HudPlan kTallPlan{
    {0, -50}, {-222, -50}, {210, -50}, {{-192, -128}, {-64, -128}, {64, -128}, {192, -128}}, {122, 58},
    {-28, -196}, 420, {214, -196}};
constexpr HudPlan kWidePlan{
    {0, -44}, {-62, -112}, {62, -112}, {{-58, -196}, {58, -196}, {-58, -264}, {58, -264}}, {108, 58},
    {-22, -330}, 186, {98, -330}};

engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 offset,
                         engine::Vector2 size) {
    engine::GameObject* card = ui::Box(parent, name, {0.5f, 1.0f}, offset, size);
    ui::Fill(card, ui::palette::kCard);
    return card;
}

// A counter: its animated icon on the left, the number on the right.
engine::Text* IconCounter(engine::GameObject* card, const std::string& gifName, ImageAnimatedGif** icon) {
    const engine::Vector2 size = card->transform()->sizeDelta;
    engine::GameObject* iconObject = ui::Box(card, "Icon", {0, 0.5f}, {28, 0}, {44, 44});
    *icon = AddAnimatedEmoji(iconObject, gifName, 1.2f, true);
    engine::Text* number = ui::LabelBox(card, "Text", "0", 26, ui::palette::kInk, {0, 0.5f},
                                        {28 + (size.x - 28) * 0.5f, 0}, {size.x - 56, 48}, true);
    return number;
}

engine::GameObject* HudArea(engine::GameObject* screen, bool wideScreen) {
    if (!wideScreen) {
        return ui::Stretch(screen, "Hud");
    }
    engine::GameObject* column = engine::GameObject::Create("Hud", screen);
    engine::RectTransform* rect = column->transform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {250, 0};
    return column;
}

void BuildTimeBar(ShortV2GameController* controller, engine::GameObject* hud, const HudPlan& plan) {
    engine::GameObject* bar = ui::Box(hud, "PanelTimeBar", {0.5f, 1.0f}, plan.bar, {plan.barWidth, 26});
    controller->imageTimeBarBG = ui::Fill(bar, {0.3f, 0.33f, 0.42f, 1});
    engine::GameObject* area = ui::Stretch(bar, "FillArea");
    area->transform()->sizeDelta = {-8, -8};
    // The fill is anchored at the bar's left edge and pivots about its centre, so the timer can
    // shrink it towards that edge.
    engine::GameObject* fill = engine::GameObject::Create("ImageTimeBarFill", area);
    engine::RectTransform* rect = fill->transform();
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {0, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {plan.barWidth - 8, 18};
    rect->anchoredPosition = {(plan.barWidth - 8) * 0.5f, 0};
    controller->imageTimeBarFill = ui::Fill(fill, {0.2f, 0.7f, 0.45f, 1});
    controller->panelTimeBar = bar;
    controller->textTimeLeft =
        ui::LabelBox(hud, "TextTimeLeft", "15", 30, ui::palette::kInk, {0.5f, 1.0f}, plan.seconds, {64, 44}, true);
}

void BuildEarnedItems(SceneContext& context, ShortV2GameController* controller, engine::GameObject* screen) {
    engine::GameObject* holder = ui::Box(screen, "EarnedItemsHolder", {0.5f, 0.5f}, {0, 0}, {10, 10});
    engine::GameObject* score = ui::Box(holder, "EarnedScoreHolder", {0.5f, 0.5f}, {0, 34}, {160, 56});
    controller->earnedScoreText =
        ui::LabelBox(score, "EarnedScoreText", "+0", 44, ui::palette::kAccentDark, {0.5f, 0.5f}, {0, 0}, {160, 56},
                     true);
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

} // namespace

ShortV2GameController* BuildLevelScreenLayout(SceneContext& context, bool wideScreen, PanelLevelLoading* loading) {
    GameConfiguration* configuration = context.configuration;
    const HudPlan& plan = wideScreen ? kWidePlan : kTallPlan;
    engine::GameObject* screen = ui::Stretch(context.canvasRoot, wideScreen ? "GameUI4LowAspectRatio" : "GameUI");
    auto* controller = screen->AddComponent<ShortV2GameController>();
    controller->canvasType = GameCanvasType::GameUI;
    controller->gameConfiguration = configuration;
    controller->isCanvas4LowAspectRatio = wideScreen;
    controller->panelLevelLoading = loading;
    controller->_recordingNotes = "Boards are cloned under GamePanel; the head-up parts sit above them.";

    // Boards are cloned under the game panel, so they are drawn over its background and below
    // everything that follows it.
    engine::GameObject* gamePanel = ui::Stretch(screen, "GamePanel");
    ui::Fill(gamePanel, configuration->darkModeOffMainBGColor, true);
    controller->_gamePanel = gamePanel;
    controller->canvasPanel = gamePanel;
    controller->puzzleObjectsGridLayoutGroupTemplate = context.gridTemplates[kDefaultGrid];

    engine::GameObject* hud = HudArea(screen, wideScreen);
    controller->textLevel =
        ui::LabelBox(hud, "TextLevel", "Level 1/1", 32, ui::palette::kInk, {0.5f, 1.0f}, plan.title, {230, 56}, true);

    engine::Button* pause = ui::CaptionButton(hud, "ButtonPause", "II", {0.5f, 1.0f}, plan.pause, {80, 72});
    ui::OnClick(pause, controller, &ShortV2GameController::OnPauseGameClicked);

    ui::ButtonStyle hintStyle;
    hintStyle.background = ui::palette::kCalm;
    hintStyle.fontSize = 26;
    engine::Button* hint =
        ui::CaptionButton(hud, "ButtonShowTargetToFind", "25x", {0.5f, 1.0f}, plan.hint, {108, 72}, hintStyle);
    ui::OnClick(hint, controller, &ShortV2GameController::OnShowTargetToFindClicked);
    engine::GameObject* caption = hint->gameObject()->Find("Caption");
    caption->transform()->anchorMax = {0.62f, 1};
    controller->_buttonShowTargetToFindText = caption->GetComponent<engine::Text>();
    engine::GameObject* hintIcon = ui::Box(hint->gameObject(), "Icon", {0.78f, 0.5f}, {0, 0}, {38, 38});
    engine::Image* hintPicture = ui::Fill(hintIcon, {1, 1, 1, 1});
    hintPicture->preserveAspect = true;
    LoadPictureInto(context, hintPicture, kDiamondPicture);

    engine::GameObject* scoreCard = Card(hud, "Score", plan.counters[0], plan.counterSize);
    ui::LabelBox(scoreCard, "Caption", "Score", 15, ui::palette::kInk, {0.5f, 1.0f}, {0, -12}, {100, 20});
    controller->textScore = ui::LabelBox(scoreCard, "Text", "0", 26, ui::palette::kInk, {0.5f, 0.5f}, {0, -8},
                                         {plan.counterSize.x - 8, 36}, true);
    ImageAnimatedGif* icon = nullptr;
    engine::GameObject* diamondCard = Card(hud, "Diamond", plan.counters[1], plan.counterSize);
    controller->textDiamond = IconCounter(diamondCard, "Gem-stone", &icon);
    controller->imageDiamond = icon;
    controller->scoreManagerTargetDiamond = icon->gameObject();
    engine::GameObject* starCard = Card(hud, "Star", plan.counters[2], plan.counterSize);
    controller->textStar = IconCounter(starCard, "Glowing-star", &icon);
    controller->imageStar = icon;
    engine::GameObject* lifeCard = Card(hud, "Life", plan.counters[3], plan.counterSize);
    controller->textLife = IconCounter(lifeCard, "Heart-red", &icon);
    // The heart beats for the length of its broken-heart animation when a life goes.
    icon->_loop = false;
    controller->imageLife = icon;

    BuildTimeBar(controller, hud, plan);
    BuildEarnedItems(context, controller, screen);
    controller->panelTimeIsUp = BuildTimeIsUpPanel(screen);
    const PanelShowTargetToFindParts hintPanel = BuildPanelShowTargetToFind(context, screen);
    controller->_panelShowTargetToFind = hintPanel.panel;
    if (hintPanel.closeButton != nullptr) {
        ui::OnClick(hintPanel.closeButton, controller, &ShortV2GameController::OnShowTargetToFindCloseClicked);
    }

    controller->googleBannerAd = context.levelScreenBanner;
    return controller;
}

} // namespace zelvoria
