/*
 * Builds the level selection screen in two shapes from one function, with a PageLayout carrying
 * the numbers that differ. The screen itself holds no level buttons: it gives the LevelsMenu
 * controller a template of a page and a template of a level button, both made under the templates
 * root, along with two empty side panels for the slide effect. The page buttons and Back are bound
 * to the controller, which is therefore added before them.
 */
#include "engine/GridLayoutGroup.h"
#include "menus/ButtonIcon.h"
#include "menus/ButtonLevelItem.h"
#include "menus/LevelsMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {

// The page size has to match the grid it holds. Portrait is 3 * 118 + 2 * 34 = 422 wide and 4 *
// 118 + 3 * 54 = 634 high; wide is 4 * 104 + 3 * 30 = 506 by 3 * 104 + 2 * 52 = 416. Change a
// cell, a gap or the column count and the page size must be worked out again.
struct PageLayout {
    int columns;
    engine::Vector2 cell;
    engine::Vector2 spacing;
    engine::Vector2 pageSize;
    float pageAnchorY;
    float pageButtonOffset;
};

// Portrait: three columns of four. Wide windows: four columns of three, lower and wider. The
// rows leave room for each level's name under its tile.
constexpr PageLayout kPortrait{3, {118, 118}, {34, 54}, {422, 634}, 0.517f, 190};
constexpr PageLayout kWide{4, {104, 104}, {30, 52}, {506, 416}, 0.53f, 210};
// Both layouts hold exactly this many tiles, 3 by 4 and 4 by 3, so one number serves both. A
// layout with another number of cells would need a page size of its own.
constexpr int kLevelsPerPage = 12;
constexpr float kTileRadius = 24;

// Builds the tile from back to front: face, name, rim, lock, badge. Later children are drawn over
// earlier ones, so the lock's shade dims the rim and the badge stays on top of the shade. The item
// keeps pointers to the text, the lock and the badge.
ButtonLevelItem* BuildLevelButtonTemplate(SceneContext& context, engine::Vector2 cell) {
    engine::GameObject* object = ui::Box(context.templatesRoot, "ButtonLevelItem", {0.5f, 0.5f}, {0, 0}, cell);
    ui::RoundedFill(object, cell, kTileRadius, {1, 1, 1, 1}, true);
    auto* item = object->AddComponent<ButtonLevelItem>();
    // The shop's gentle "uh-uh".
    item->_lockedLevelSound = "not_enough_diamond";
    auto* button = object->AddComponent<engine::Button>();
    ui::OnClick(button, item, &ButtonLevelItem::OnButtonClicked);

    // The name stands under the tile, on a label of its own so it reads on either colour scheme;
    // tapping it is tapping the tile.
    const engine::Vector2 nameSize{cell.x + 30, 40};
    // The box hangs from the tile's bottom edge with its middle 20 + 6 = 26 below it, so it covers
    // 6 to 46 below the tile. The row gaps of 54 and 52 leave 8 and 6 before the next tile; a
    // taller name needs larger gaps.
    engine::GameObject* name = ui::Box(object, "Name", {0.5f, 0}, {0, -nameSize.y / 2 - 6}, nameSize);
    ui::RoundedFill(name, nameSize, 12, {1, 1, 1, 0.88f}, true);
    engine::GameObject* textObject = ui::Stretch(name, "TextLevel");
    // Sizes here are relative to the stretched parent: the text is 8 narrower and 2 lower than its
    // label in all, 140 by 38 for a 118 wide cell.
    textObject->transform()->sizeDelta = {-8, -2};
    item->_textLevel = ui::Label(textObject, "", 15, ui::palette::kInk, engine::TextAnchor::MiddleCenter, true);

    // The tile's picture and colour come from the level and may be as pale as the screen: the rim
    // shows where the button is on either scheme.
    engine::GameObject* rim = ui::Stretch(object, "Rim");
    engine::Image* rimImage = ui::Fill(rim, ui::theme::kSlate);
    // The rim uses the same radius as the face and the lock's shade, so the three corners
    // coincide.
    rimImage->sprite = MenuIcons::RoundedRim(kTileRadius, 2.5f);
    rimImage->type = engine::Image::Type::Sliced;
    ui::FollowColourScheme(rim, ui::theme::kSlate, ui::theme::kMutedDark);

    engine::GameObject* lock = ui::Stretch(object, "Lock");
    ui::RoundedFill(lock, cell, kTileRadius, {0.10f, 0.11f, 0.15f, 0.38f});
    ui::IconImage(lock, "Icon", MenuIcon::Lock, {0.5f, 0.5f}, {0, 0}, 44, {1, 1, 1, 0.95f});
    item->_lockContainer = lock;

    const engine::Vector2 badgeSize{66, 30};
    // The badge's middle is 30 left of and 4 below the tile's top right corner, so it sticks out 3
    // to the right and 11 above. The radius of 15 is half its height, which makes the ends round.
    engine::GameObject* badge = ui::Box(object, "New", {1, 1}, {-30, -4}, badgeSize);
    ui::RoundedFill(badge, badgeSize, 15, ui::palette::kBad);
    ui::Label(ui::Stretch(badge, "Text"), "NEW", 17, ui::palette::kInkOnDark, engine::TextAnchor::MiddleCenter, true);
    // The badge starts hidden, while the lock is left active in the template.
    badge->SetActive(false);
    item->_newContainer = badge;
    return item;
}

engine::GameObject* BuildPageTemplate(SceneContext& context, const PageLayout& layout) {
    engine::GameObject* page =
        ui::Box(context.templatesRoot, "LevelsGroup", {0.5f, layout.pageAnchorY}, {0, 0}, layout.pageSize);
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = layout.cell;
    grid->spacing = layout.spacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = layout.columns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    return page;
}

ButtonIcon* PageButton(engine::GameObject* parent, const std::string& name, MenuIcon icon, float offsetX) {
    const engine::Vector2 size{92, 80};
    engine::GameObject* object = ui::Box(parent, name, {0.5f, 0.085f}, {offsetX, 0}, size);
    // The click is not bound here: the caller fetches this Button from the object and binds it, so
    // it must be added even though nothing in this function uses it.
    object->AddComponent<engine::Button>();
    auto* buttonIcon = object->AddComponent<ButtonIcon>();
    engine::GameObject* shadow = ui::Stretch(object, "Shadow");
    shadow->transform()->anchoredPosition = {0, -5};
    ui::RoundedFill(shadow, size, 24, ui::theme::kShadow);
    buttonIcon->_bgImage = ui::RoundedFill(ui::Stretch(object, "Background"), size, 24, ui::palette::kCalm, true);
    buttonIcon->_iconImage = ui::IconImage(object, "Icon", icon, {0.5f, 0.5f}, {0, 0}, 46, {1, 1, 1, 1});
    buttonIcon->_showTextBottom = false;
    return buttonIcon;
}

GameCanvasController* BuildLevelsMenuScreen(SceneContext& context, const PageLayout& layout, bool wide) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, wide ? "LevelsMenu4LowAspectRatio" : "LevelsMenu");
    auto* controller = parts.screen->AddComponent<LevelsMenu>();
    controller->canvasType = GameCanvasType::LevelsMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
    controller->isCanvas4LowAspectRatio = wide;
    controller->_pageLevelItemsSize = kLevelsPerPage;

    ui::ScreenTitle(parts.screen, "Levels", 0.93f, 54);
    ui::InkLabel(parts.screen, "Hint", "Pick a level to play", 24, {0.5f, 0.876f}, {0, 0}, {480, 40}, false, true);

    // A page sliding in starts one screen to the side and ends where the page before it was.
    engine::GameObject* left = ui::Stretch(parts.screen, "PanelLeft4SlideEffect");
    // Anchors are fractions of the parent, so -1 to 0 is exactly one screen width to the left,
    // whatever the size of the window. Only x differs from a plain stretch.
    left->transform()->anchorMin = {-1, 0};
    left->transform()->anchorMax = {0, 1};
    engine::GameObject* right = ui::Stretch(parts.screen, "PanelRight4SlideEffect");
    right->transform()->anchorMin = {1, 0};
    right->transform()->anchorMax = {2, 1};
    left->SetActive(false);
    right->SetActive(false);
    controller->panelLeft4SlideEffect = left;
    controller->panelRight4SlideEffect = right;

    controller->_levelsGroupTemplate = BuildPageTemplate(context, layout);
    // The tile gets the same cell size as the grid because its face and lock are drawn for a fixed
    // size; two different values would leave them out of step with the cell.
    controller->_buttonLevelItemTemplate = BuildLevelButtonTemplate(context, layout.cell);

    ButtonIcon* previous =
        PageButton(parts.screen, "ButtonPreviousPage", MenuIcon::PreviousPage, -layout.pageButtonOffset);
    ui::OnClick(previous->GetComponent<engine::Button>(), controller, &LevelsMenu::OnPreviousPageClicked);
    controller->_buttonPreviousPage = previous;
    ButtonIcon* next = PageButton(parts.screen, "ButtonNextPage", MenuIcon::NextPage, layout.pageButtonOffset);
    ui::OnClick(next->GetComponent<engine::Button>(), controller, &LevelsMenu::OnNextPageClicked);
    controller->_buttonNextPage = next;

    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton =
        ui::PillButton(parts.screen, "ButtonBack", "Back", {0.5f, 0.085f}, {0, 0}, {220, 80}, back);
    ui::OnClick(backButton, controller, &LevelsMenu::OnMainMenuClicked);
    controller->closingButton = backButton->gameObject();
    return controller;
}

} // namespace

GameCanvasController* BuildLevelsMenu(SceneContext& context) {
    return BuildLevelsMenuScreen(context, kPortrait, false);
}

GameCanvasController* BuildLevelsMenu4LowAspectRatio(SceneContext& context) {
    return BuildLevelsMenuScreen(context, kWide, true);
}

} // namespace zelvoria
