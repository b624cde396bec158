// The screens at the end of a level or a game: level completed, game over, all levels completed.
#include <functional>
#include <string>
#include <utility>

#include "engine/Translation.h"

#include "effects/TextAnimation.h"
#include "engine/GridLayoutGroup.h"
#include "menus/AllLevelsCompletedMenu.h"
#include "menus/GameOverMenuController.h"
#include "menus/LevelCompletedMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/GameOverMenuConfiguration.h"
#include "shell/configuration/StarRewardConfiguration.h"

namespace zelvoria {

namespace {

// The default size suits short captions; a caller can pass a smaller one for a longer caption, as
// the video offer does with 27.
ui::PillStyle Pill(engine::Color background, MenuIcon icon, float fontSize = 28) {
    ui::PillStyle style;
    style.background = background;
    style.icon = icon;
    style.fontSize = fontSize;
    return style;
}

// Lets a score card hand back the two number labels, which the calling builder passes to its own
// controller. The labels themselves belong to the card's object tree.
struct ScoreLabels {
    engine::Text* score = nullptr;
    engine::Text* best = nullptr;
};

// "Score" and "Best" side by side on a card.
ScoreLabels ScoreCard(engine::GameObject* parent, float anchorY) {
    // The columns are centred at a quarter and three quarters of the width, so each has 220 of the
    // 440 units, and the 200-wide labels stay clear of the divider.
    engine::GameObject* card = ui::Card(parent, "ScoreCard", {0.5f, anchorY}, {0, 0}, {440, 140});
    ScoreLabels labels;
    ui::InkLabel(card, "ScoreCaption", "SCORE", 20, {0.25f, 0.74f}, {0, 0}, {200, 34}, true, true);
    // The zero is only a starting text, here and for the best score; the real numbers have to come
    // from the controller that receives the labels.
    labels.score = ui::InkLabel(card, "TextYourScore", "0", 46, {0.25f, 0.36f}, {0, 0}, {200, 64}, true);
    engine::GameObject* divider = ui::Box(card, "Divider", {0.5f, 0.5f}, {0, 0}, {3, 96});
    ui::Fill(divider, ui::theme::kMutedLight);
    ui::FollowColourScheme(divider, {0.85f, 0.85f, 0.88f, 1}, {0.32f, 0.34f, 0.40f, 1});
    ui::InkLabel(card, "BestCaption", "BEST", 20, {0.75f, 0.74f}, {0, 0}, {200, 34}, true, true);
    labels.best = ui::InkLabel(card, "TextHighestScore", "0", 46, {0.75f, 0.36f}, {0, 0}, {200, 64}, true);
    // Placed 52 left of the caption's centre, so a longer caption would run into the star.
    ui::IconImage(card, "BestIcon", MenuIcon::Star, {0.75f, 0.74f}, {-52, 0}, 24, ui::theme::kGold);
    return labels;
}

// A question over the screen with a card of `height` and its title and explanation.
engine::GameObject* OfferPanel(engine::GameObject* parent, const std::string& name, const std::string& title,
                               const std::string& text, float height, engine::GameObject** cardOut) {
    // Returns the shade, which is what a controller switches on and off, and gives the card back
    // through cardOut for the caller's buttons. The pointer is written without a check, so it must
    // not be null.
    engine::GameObject* shade = ui::Shade(parent, name);
    engine::GameObject* card = ui::Card(shade, "Card", {0.5f, 0.5f}, {0, 0}, {470, height});
    // Anchored to the card's top edge, so the title keeps its distance from it whatever the
    // height.
    ui::InkLabel(card, "Title", title, 32, {0.5f, 1.0f}, {0, -58}, {420, 56}, true);
    // The text grows with the card and its lower edge stays 138 above the card's bottom: a height
    // of 400 gives a box of 180 centred at 228, and 380 gives 160 centred at 218. That leaves room
    // for a row of buttons below. The height must be greater than 220, or no box is left.
    engine::Text* body = ui::InkLabel(card, "Text", text, 24, {0.5f, 0.5f}, {0, 28}, {420, height - 220}, false, true);
    body->wrap = true;
    *cardOut = card;
    // The panel is already hidden when the caller adds its buttons, so it never appears half
    // built.
    shade->SetActive(false);
    return shade;
}

engine::Text* OfferText(engine::GameObject* card) {
    return card->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

std::string Stars(int count) {
    return engine::Fill(engine::TrPlural("{count} star", "{count} stars", count), "count", std::to_string(count));
}

} // namespace

GameCanvasController* BuildLevelCompletedMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "LevelCompletedMenu");
    auto* controller = parts.screen->AddComponent<LevelCompletedMenu>();
    controller->canvasType = GameCanvasType::LevelCompletedMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    controller->textYouWinExtraLifeTitle = ui::ScreenTitle(parts.screen, "Congratulations!", 0.87f, 46);
    // "1xUP" says little on its own: the line above it says it counts lives won.
    ui::InkLabel(parts.screen, "Hint", "Level complete! Lives won:", 24, {0.5f, 0.805f}, {0, 0}, {480, 40}, false,
                 true);
    // The reward in one row, so the celebration below it has a place of its own.
    ui::EmojiPicture(context, parts.screen, "Picture", "Heart-red", {0.5f, 0.735f}, {-74, 0}, 80);
    engine::Text* lives = ui::LabelBox(parts.screen, "TextYouWinExtraLife", "1xUP", 54, ui::palette::kBad,
                                       {0.5f, 0.735f}, {50, 0}, {170, 70}, true);
    controller->textYouWinExtraLife = lives;
    AddCelebrationPopUp(context, parts.screen);

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    controller->_buttonIconGroup = group;
    engine::Button* nextLevel = ui::PillButton(group, "ButtonContinue", "Next Level", {0.5f, 0.32f}, {0, 0}, {350, 88},
                                               Pill(ui::palette::kAccent, MenuIcon::Play));
    ui::OnClick(nextLevel, controller, &LevelCompletedMenu::OnContiuneGameClicked);
    controller->closingButton = nextLevel->gameObject();
    engine::Button* offer = ui::PillButton(group, "ButtonRewardedAd", "Video: +1 Life", {0.5f, 0.21f}, {0, 0},
                                           {350, 78}, Pill(ui::palette::kGood, MenuIcon::Heart, 27));
    ui::OnClick(offer, controller, &LevelCompletedMenu::OnGetExtraLifeConfirmationClicked);
    controller->_rewardedAdButton = offer->gameObject();

    engine::GameObject* card = nullptr;
    engine::GameObject* panel =
        OfferPanel(parts.screen, "PanelGetExtraLife", N_("One More Life?"),
                   N_("Watch a short video and start the next level with an extra life."), 400, &card);
    ui::PillStyle noThanks;
    noThanks.background = ui::theme::kSlate;
    ui::OnClick(ui::PillButton(card, "ButtonClose", "No, Thanks", {0.5f, 0.16f}, {-110, 0}, {200, 76}, noThanks),
                controller, &LevelCompletedMenu::OnGetExtraLifeConfirmationCloseClicked);
    ui::OnClick(ui::PillButton(card, "ButtonWatch", "Watch", {0.5f, 0.16f}, {110, 0}, {200, 76},
                               Pill(ui::palette::kGood, MenuIcon::Play)),
                controller, &LevelCompletedMenu::OnGetExtraLifeClicked);
    controller->_getExtraLifeRewardedAdConfirmationPanel = panel;
    return controller;
}

GameCanvasController* BuildGameOverMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "GameOverMenu");
    auto* controller = parts.screen->AddComponent<GameOverMenuController>();
    controller->canvasType = GameCanvasType::GameOverMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
    const int price = ConfigurationPart<GameOverMenuConfiguration>(context.configuration)->continueLevelStarPrice;
    const int sequence =
        ConfigurationPart<StarRewardConfiguration>(context.configuration)->correctAnswerSequenceForStarReward;

    ui::ScreenTitle(parts.screen, "Game Over", 0.88f, 60);
    ui::EmojiPicture(context, parts.screen, "Picture", "Heart-broken", {0.5f, 0.715f}, {0, 0}, 180);
    const ScoreLabels scores = ScoreCard(parts.screen, 0.525f);
    controller->_textYourScore = scores.score;
    controller->_textHighestScore = scores.best;

    engine::GameObject* group = ui::Stretch(parts.screen, "ButtonIconGroup");
    controller->_buttonIconGroup = group;
    // A column that closes up when the continue buttons are hidden.
    const engine::Vector2 buttonSize{350, 82};
    engine::GameObject* column = ui::Box(group, "Buttons", {0.5f, 0.255f}, {0, 0}, {buttonSize.x, 3 * 82 + 2 * 18});
    auto* layout = column->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = buttonSize;
    layout->spacing = {0, 18};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    auto continueCaption = [price] {
        return engine::Fill(engine::Tr("Continue for {count} \u2605"), "count", std::to_string(price));
    };
    // Two continue buttons in one place: which one shows depends on whether videos are on offer.
    engine::Button* withAd = ui::PillButton(column, "ButtonContinueWithRewardedAd", continueCaption(), {0.5f, 0.5f},
                                            {0, 0}, buttonSize, Pill(ui::palette::kAccent, MenuIcon::Play));
    ui::OnClick(withAd, controller, &GameOverMenuController::OnContiuneGameWithRewardedAdConfirmationClicked);
    ui::FollowLanguage(withAd->gameObject()->GetComponentInChildren<engine::Text>(), continueCaption);
    controller->_continueWithRewardedAdButton = withAd->gameObject();
    engine::Button* starsOnly =
        ui::PillButton(column, "ButtonContinueWithRewardedAdsRemoved", continueCaption(), {0.5f, 0.5f}, {0, 0},
                       buttonSize, Pill(ui::palette::kAccent, MenuIcon::Play));
    ui::OnClick(starsOnly, controller, &GameOverMenuController::OnContiuneGameWithRewardedAdsRemovedClicked);
    ui::FollowLanguage(starsOnly->gameObject()->GetComponentInChildren<engine::Text>(), continueCaption);
    controller->_continueWithRewardedAdsRemovedButton = starsOnly->gameObject();
    ui::OnClick(ui::PillButton(column, "ButtonReplay", "Replay Level", {0.5f, 0.5f}, {0, 0}, buttonSize,
                               Pill(ui::palette::kCalm, MenuIcon::Replay)),
                controller, &GameOverMenuController::OnReplayClicked);
    engine::Button* mainMenu = ui::PillButton(column, "ButtonMainMenu", "Main Menu", {0.5f, 0.5f}, {0, 0}, buttonSize,
                                              Pill(ui::theme::kSlate, MenuIcon::Home));
    ui::OnClick(mainMenu, controller, &GameOverMenuController::OnMainMenuClicked);
    controller->closingButton = mainMenu->gameObject();

    engine::GameObject* card = nullptr;
    engine::GameObject* adPanel =
        OfferPanel(parts.screen, "PanelContinueWithRewardedAd", N_("Not Enough Stars"),
                   engine::Fill(engine::Tr("A continue costs {stars}. Watch a short video to continue for free?"),
                                "stars", Stars(price)),
                   380, &card);
    ui::OnClick(ui::PillButton(card, "ButtonClose", "Close", {0.5f, 0.17f}, {-110, 0}, {200, 76},
                               Pill(ui::theme::kSlate, MenuIcon::Back)),
                controller, &GameOverMenuController::OnContiuneGameConfirmationCloseClicked);
    ui::OnClick(ui::PillButton(card, "ButtonWatch", "Watch", {0.5f, 0.17f}, {110, 0}, {200, 76},
                               Pill(ui::palette::kGood, MenuIcon::Play)),
                controller, &GameOverMenuController::OnContiuneGameWithRewardedAdConfirmed);
    ui::FollowLanguage(OfferText(card), [price] {
        return engine::Fill(engine::Tr("A continue costs {stars}. Watch a short video to continue for free?"), "stars",
                            Stars(price));
    });
    controller->_continueWithRewardedAdConfirmationPanel = adPanel;

    engine::GameObject* starCard = nullptr;
    engine::GameObject* starPanel = OfferPanel(
        parts.screen, "PanelNotEnoughStar", N_("Not Enough Stars"),
        engine::Fill(engine::Fill(engine::TrPlural(
                                      "A continue costs {stars}.\nEvery {count} correct answer in a row earns a star.",
                                      "A continue costs {stars}.\nEvery {count} correct answers in a row earn a star.",
                                      sequence),
                                  "stars", Stars(price)),
                     "count", std::to_string(sequence)),
        380, &starCard);
    ui::OnClick(ui::PillButton(starCard, "ButtonClose", "OK", {0.5f, 0.17f}, {0, 0}, {220, 76},
                               Pill(ui::palette::kCalm, MenuIcon::Check)),
                controller, &GameOverMenuController::OnContiuneGameConfirmationCloseClicked);
    ui::FollowLanguage(OfferText(starCard), [price, sequence] {
        return engine::Fill(
            engine::Fill(
                engine::TrPlural("A continue costs {stars}.\nEvery {count} correct answer in a row earns a star.",
                                 "A continue costs {stars}.\nEvery {count} correct answers in a row earn a star.",
                                 sequence),
                "stars", Stars(price)),
            "count", std::to_string(sequence));
    });
    controller->_notEnoughStarPanel = starPanel;
    return controller;
}

GameCanvasController* BuildAllLevelsCompletedMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "AllLevelsCompletedMenu");
    auto* controller = parts.screen->AddComponent<AllLevelsCompletedMenu>();
    controller->canvasType = GameCanvasType::AllLevelsCompletedMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    engine::Text* title = ui::ScreenTitle(parts.screen, "Congratulations!", 0.88f, 54);
    auto* wave = title->gameObject()->AddComponent<TextAnimation>();
    wave->_textComponent = title;
    wave->_scaleFactor = 8;
    wave->_enabled = true;
    ui::InkLabel(parts.screen, "Hint", "Every level is complete.", 26, {0.5f, 0.815f}, {0, 0}, {480, 44}, false, true);
    ui::EmojiPicture(context, parts.screen, "Picture", "Sunglasses-face", {0.5f, 0.655f}, {0, 0}, 200);
    const ScoreLabels scores = ScoreCard(parts.screen, 0.465f);
    controller->_textYourScore = scores.score;
    controller->_textHighestScore = scores.best;
    ui::OnClick(ui::PillButton(parts.screen, "ButtonReplay", "Play Again", {0.5f, 0.31f}, {0, 0}, {350, 84},
                               Pill(ui::palette::kAccent, MenuIcon::Replay)),
                controller, &AllLevelsCompletedMenu::OnReplayClicked);
    // The boards go on past the last level: the endless run.
    ui::OnClick(ui::PillButton(parts.screen, "ButtonEndless", "Endless Run", {0.5f, 0.215f}, {0, 0}, {350, 74},
                               Pill(ui::palette::kCalm, MenuIcon::Hourglass)),
                controller, &AllLevelsCompletedMenu::OnEndlessClicked);
    engine::Button* mainMenu = ui::PillButton(parts.screen, "ButtonMainMenu", "Main Menu", {0.5f, 0.12f}, {0, 0},
                                              {350, 74}, Pill(ui::theme::kSlate, MenuIcon::Home));
    ui::OnClick(mainMenu, controller, &AllLevelsCompletedMenu::OnMainMenuClicked);
    controller->closingButton = mainMenu->gameObject();
    return controller;
}

} // namespace zelvoria
