/*
 * Builds one page of level buttons at a time from the configured level list and slides between
 * pages. Each page is a fresh copy of a group template, destroyed when it leaves the screen.
 * PrepareLevelItems does the work for opening, paging and taking over from the twin: it slides if
 * a page is already up and places the new one directly if not. A flag set for the length of the
 * slide blocks the page buttons, so at most two pages exist together.
 */
#include "menus/LevelsMenu.h"

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"
#include "gameplay/level/PuzzleLevel.h"
#include "menus/ButtonIcon.h"
#include "menus/ButtonLevelItem.h"
#include "menus/MenuSounds.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/LevelBoardConfiguration.h"

namespace zelvoria {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}
} // namespace

void LevelsMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    SetShown(panelLeft4SlideEffect, true);
    SetShown(panelRight4SlideEffect, true);
    // No page is up at this point, because deactivation cleared them, so this one appears without
    // a slide.
    _pageIndex = 0;
    PrepareLevelItems(0);
}

void LevelsMenu::OnTakeOverFromTwin(GameCanvasController& twin) {
    AdjustBGColor();
    SetShown(panelLeft4SlideEffect, true);
    SetShown(panelRight4SlideEffect, true);
    const auto* other = dynamic_cast<const LevelsMenu*>(&twin);
    const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(gameConfiguration);
    const auto levelCount =
        configuration != nullptr ? static_cast<std::int32_t>(configuration->puzzleLevels.size()) : 0;
    // Index of the last page that holds a level: 30 levels at 12 a page give 29 / 12 = 2, and
    // exactly 24 give 23 / 12 = 1. An empty list gives page 0.
    const std::int32_t lastPage = _pageLevelItemsSize > 0 ? std::max(0, levelCount - 1) / _pageLevelItemsSize : 0;
    // The twin's index is clamped to this screen's own pages, as its page size may differ.
    _pageIndex = other != nullptr ? std::clamp(other->GetPageIndex(), 0, lastPage) : 0;
    // In place, without a slide: the page the player was looking at.
    ClearPages();
    PrepareLevelItems(_pageIndex);
}

void LevelsMenu::OnBeforeDeactivateCanvas() {
    SetShown(panelLeft4SlideEffect, false);
    SetShown(panelRight4SlideEffect, false);
    ClearPages();
}

// Destruction is immediate because PrepareLevelItems() may follow in the same call and must find
// no page in _levelsGroup. Clearing the flag matters too: a slide cut short here may never report
// its end.
void LevelsMenu::ClearPages() {
    if (engine::GameObject* page = _levelsGroup.get()) {
        engine::DestroyImmediate(page);
    }
    // A page still sliding out goes as well: coming back must show the first page alone, with
    // the page buttons answering at once.
    if (engine::GameObject* outgoing = _puzzleObjectsGridLayoutGroup4Swap.get()) {
        engine::DestroyImmediate(outgoing);
    }
    _levelTransitionAnimationInProgress = false;
}

void LevelsMenu::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void LevelsMenu::OnPreviousPageClicked() {
    if (_levelTransitionAnimationInProgress) {
        return;
    }
    PlayClickSound(gameConfiguration);
    _levelTransitionWithSlideEffectLeftToRight = true;
    // Not range-checked here: PrepareLevelItems() hides this button on page 0, and the next button
    // on the last page.
    --_pageIndex;
    PrepareLevelItems(_pageIndex);
}

void LevelsMenu::OnNextPageClicked() {
    if (_levelTransitionAnimationInProgress) {
        return;
    }
    PlayClickSound(gameConfiguration);
    _levelTransitionWithSlideEffectLeftToRight = false;
    ++_pageIndex;
    PrepareLevelItems(_pageIndex);
}

void LevelsMenu::PrepareLevelItems(std::int32_t page) {
    const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(gameConfiguration);
    const std::int32_t levelCount =
        configuration != nullptr ? static_cast<std::int32_t>(configuration->puzzleLevels.size()) : 0;
    const std::int32_t pageSize = _pageLevelItemsSize;

    // The current page becomes the outgoing one before _levelsGroup is given the new copy.
    _puzzleObjectsGridLayoutGroup4Swap = _levelsGroup;
    engine::GameObject* onScreen = _puzzleObjectsGridLayoutGroup4Swap.get();
    engine::GameObject* parent = canvasPanel.get();
    if (onScreen != nullptr) {
        // The new page starts on the side it enters from: left when going back, right when going
        // forward.
        parent = (_levelTransitionWithSlideEffectLeftToRight ? panelLeft4SlideEffect : panelRight4SlideEffect).get();
    }
    engine::GameObject* group = engine::Instantiate(_levelsGroupTemplate.get(), parent);
    if (group == nullptr) {
        return;
    }
    _levelsGroup = group;
    group->SetActive(true);

    const std::int32_t first = page * pageSize;
    // A missing configuration counts as zero levels, so the loop body can use it unchecked. Page 2
    // of 30 levels at 12 a page starts at 24 and stops after 29.
    for (std::int32_t i = 0; i < pageSize && first + i < levelCount; ++i) {
        auto* item = engine::Instantiate(_buttonLevelItemTemplate.get(), group);
        PuzzleLevel* level = configuration->puzzleLevels[static_cast<std::size_t>(first + i)].get();
        if (item == nullptr || level == nullptr) {
            continue;
        }
        item->gameConfiguration = gameConfiguration;
        item->gameObject()->SetActive(true);
        item->UpdateButton(*level, first + i);
    }

    if (ButtonIcon* previous = _buttonPreviousPage.get()) {
        previous->gameObject()->SetActive(page != 0);
    }
    if (ButtonIcon* next = _buttonNextPage.get()) {
        // On that same page 24 + 12 = 36 is not below 30, so there is no next page to offer.
        next->gameObject()->SetActive(first + pageSize < levelCount);
    }

    if (onScreen == nullptr) {
        return;
    }
    _levelTransitionAnimationInProgress = true;
    // Read before either tween moves anything: this is where the new page has to come to rest.
    const float x0 = onScreen->transform()->position().x;
    engine::GameObject* parking =
        (_levelTransitionWithSlideEffectLeftToRight ? panelRight4SlideEffect : panelLeft4SlideEffect).get();
    const float parkingX = parking != nullptr ? parking->transform()->position().x : x0;
    const float duration = animateLevelTransitionWithSlideEffectTransitionDuration;
    // The callback holds references, not raw pointers, since the menu or the page may be destroyed
    // before the slide ends. Both tweens share duration and easing, so the pages move together.
    engine::Tweens::MoveX(onScreen->transform(), parkingX, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<LevelsMenu>(this), outgoing = engine::Ref<engine::GameObject>(onScreen)] {
            if (LevelsMenu* menu = self.get()) {
                menu->OnOutgoingPageSlid(outgoing.get());
            }
        });
    engine::Tweens::MoveX(group->transform(), x0, duration).SetEase(engine::Ease::Linear);
}

// The page may already be gone and arrive as null; the flag is cleared regardless, or the page
// buttons would stay blocked.
void LevelsMenu::OnOutgoingPageSlid(engine::GameObject* outgoing) {
    if (outgoing != nullptr) {
        outgoing->SetActive(false);
        engine::DestroyImmediate(outgoing);
    }
    _levelTransitionAnimationInProgress = false;
}

} // namespace zelvoria
