#include "scene/gameplay/LevelOverlays.h"

#include "effects/ImageAnimatedGif.h"
#include "effects/ImageScaleAnimation.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "gameplay/score/ScoreManager.h"
#include "scene/SceneContext.h"
#include "scene/gameplay/LevelTemplates.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/Ui.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/ScreenColorsConfiguration.h"

namespace zelvoria {

namespace {

constexpr const char* kLevelLoadingRoot = "PanelLevelLoading";
// Above every screen, below the advertisements' overlay.
constexpr int kScoreManagerSortingOrder = 10;
constexpr int kLevelLoadingSortingOrder = 20;
// LevelScreenLayout.cpp holds the same path for the earned diamond; change both together to keep
// the two pictures alike.
constexpr const char* kDiamondPicture = "noto-emoji-animation/Gem-stone/000.png";

// With no parent the object is a root, so its drawing order comes from its own canvas and not from
// its place among a screen's children.
engine::GameObject* OverlayRoot(const char* name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name, nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

} // namespace

ScoreManager* BuildScoreManager(SceneContext& context) {
    engine::GameObject* root = OverlayRoot("ScoreManager", kScoreManagerSortingOrder);
    auto* manager = root->AddComponent<ScoreManager>();
    manager->_earnedDiamondSound = "diamond_earned";
    manager->_earnedScoreSound = "score_earned";
    manager->_decrementDiamondSound = "diamond_spent";
    manager->_earnedStarSound = "star_earned";
    manager->_decrementStarSound = "star_spent";
    manager->easeType = engine::Ease::InOutQuad;
    manager->spread = 36;
    // From a correct answer to the next board's first tap there is under a second: the reward
    // shows briefly and briskly rather than holding the player up between boards. The badge
    // stands a twentieth of a second, the score counts up in 0.12 s, the diamonds leave 0.04 s
    // apart and land within a quarter of a second, and the next board grows in while the last
    // one's sound plays.
    manager->minAnimDuration = 0.2f;
    manager->maxAnimDuration = 0.26f;
    manager->animDelay = 0.04f;
    manager->startAnimAt = 0.0f;
    manager->scoreAnimDelayDuration = 0.05f;
    manager->scoreAnimDuration = 0.12f;
    manager->waitForLastDiamondSound = false;

    engine::GameObject* diamond = ui::Box(root, "AnimatedDiamond", {0, 0}, {0, 0}, {54, 54});
    engine::Image* picture = ui::Fill(diamond, {1, 1, 1, 1});
    picture->preserveAspect = true;
    LoadPictureInto(context, picture, kDiamondPicture);
    diamond->SetActive(false);
    manager->_animatedDiamondTemplate = diamond;
    return manager;
}

PanelLevelLoading* BuildLevelLoadingPanel(SceneContext& context) {
    engine::GameObject* root = OverlayRoot(kLevelLoadingRoot, kLevelLoadingSortingOrder);
    auto* loading = root->AddComponent<PanelLevelLoading>();
    loading->minimumDesiredTime4Loading = 0.5f;

    engine::GameObject* panel = ui::Stretch(root, "LevelLoadingPanel");
    ui::Fill(panel, ConfigurationPart<ScreenColorsConfiguration>(context.configuration)->darkModeOffMainBGColor, true);
    loading->levelLoadingPanel = panel;
    AddLoadingTips(context, panel);
    engine::GameObject* card = ui::Card(panel, "Card", {0.5f, 0.5f}, {0, 0}, {460, 230});
    loading->textLevelLoading =
        ui::InkLabel(card, "TextLevelLoading", "Level Loading ", 34, {0.5f, 0.72f}, {40, 0}, {380, 56}, true);
    loading->textLevelLoading->alignment = engine::TextAnchor::MiddleLeft;

    engine::GameObject* bar = ui::Box(card, "ProgressSlider", {0.5f, 0.3f}, {0, 0}, {380, 22});
    ui::RoundedFill(bar, {380, 22}, 11, {0.85f, 0.82f, 0.76f, 1});
    engine::GameObject* fill = ui::Stretch(bar, "Fill");
    ui::Fill(fill, ui::palette::kAccent);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fill->transform();
    slider->SetValue(0);
    loading->progressSlider = slider;

    // The rocket rides the bar from its left end (its place at the start) to the goal at its right.
    engine::GameObject* rocket = ui::Box(card, "ImageProgressAnimatedGif", {0.5f, 0.3f}, {-190, 38}, {52, 52});
    ImageAnimatedGif* figure = AddAnimatedEmoji(rocket, "Rocket", 1.0f, true);
    figure->StartAnimation();
    loading->imageProgressAnimatedGif = figure;
    loading->imageProgressAnimatedGifTarget =
        ui::Box(card, "ImageProgressAnimatedGifTarget", {0.5f, 0.3f}, {190, 38}, {10, 10});

    ui::PillStyle backStyle;
    backStyle.icon = MenuIcon::Home;
    engine::Button* back =
        ui::PillButton(panel, "ButtonBackToMainMenu", "Back to the Menu", {0.5f, 0.3f}, {0, 0}, {340, 76}, backStyle);
    ui::OnClick(back, loading, &PanelLevelLoading::OnBackToMainMenuClicked);
    ui::InkLabel(back->gameObject(), "Hint", "This level could not be loaded.", 22, {0.5f, 1.0f}, {0, 34}, {440, 30},
                 false, true);
    back->gameObject()->SetActive(false);
    loading->_buttonBackToMainMenu = back->gameObject();

    panel->SetActive(false);
    return loading;
}

PanelTimeIsUp* BuildTimeIsUpPanel(engine::GameObject* screen) {
    engine::GameObject* object = ui::Stretch(screen, "PanelTimeIsUp");
    // Dark enough that the white words read over the lightest board, and the board plainly stops.
    ui::Fill(object, {0.05f, 0.06f, 0.1f, 0.72f}, true);
    auto* panel = object->AddComponent<PanelTimeIsUp>();

    // Sized so the pulse (1.3 times) still keeps a margin from the sides of the narrowest window.
    engine::Text* label = ui::LabelBox(object, "TextTimeIsUp", "Time is up!", 50, ui::palette::kInkOnDark, {0.5f, 0.5f},
                                       {0, 0}, {360, 80}, true);
    auto* pulse = label->gameObject()->AddComponent<ImageScaleAnimation>();
    pulse->_autoStart = false;
    pulse->_scaleFactor = 1.3f;
    pulse->_scaleAnimationDuration = 0.35f;
    pulse->_scaleAnimationBackDuration = 0.35f;
    pulse->_easeTypeScale = engine::Ease::OutBack;
    panel->_textTimeIsUp = label;

    engine::GameObject* heart = ui::Box(object, "OneLifeGoneAnimation", {0.5f, 0.5f}, {0, 0}, {200, 200});
    AddAnimatedEmoji(heart, "Heart-broken", 1.6f, false);
    heart->SetActive(false);
    panel->_oneLifeGoneAnimation = heart;

    object->SetActive(false);
    return panel;
}

} // namespace zelvoria
