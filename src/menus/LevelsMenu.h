#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/GameCanvasController.h"

namespace zelvoria {

class ButtonIcon;
class ButtonLevelItem;

// The levels as pages of buttons. A page change slides the new page in from one side while the
// old one leaves to the other; page buttons are ignored while a slide runs.
class LevelsMenu : public GameCanvasController {
public:
    engine::Ref<ButtonIcon> _buttonPreviousPage;
    engine::Ref<ButtonIcon> _buttonNextPage;
    std::int32_t _pageLevelItemsSize = 12;
    engine::Ref<engine::GameObject> _levelsGroupTemplate;
    engine::Ref<ButtonLevelItem> _buttonLevelItemTemplate;
    // Parking places left and right of the visible area, the size of the screen's panel.
    engine::Ref<engine::GameObject> panelLeft4SlideEffect;
    engine::Ref<engine::GameObject> panelRight4SlideEffect;
    float animateLevelTransitionWithSlideEffectTransitionDuration = 2.0f;

    // Always opens on the first page, in place.
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override;
    void OnBackButtonPressed() override { OnMainMenuClicked(); }
    // Shows the page the twin was showing.
    void OnTakeOverFromTwin(GameCanvasController& twin) override;

    void OnMainMenuClicked();
    void OnPreviousPageClicked();
    void OnNextPageClicked();
    void PrepareLevelItems(std::int32_t page);

    [[nodiscard]] std::int32_t GetPageIndex() const { return _pageIndex; }
    // The page on screen (or sliding in), none while the screen is hidden.
    [[nodiscard]] engine::GameObject* GetLevelsGroup() const { return _levelsGroup.get(); }
    [[nodiscard]] bool IsLevelTransitionAnimationInProgress() const { return _levelTransitionAnimationInProgress; }

private:
    void OnOutgoingPageSlid(engine::GameObject* outgoing);
    // No page on screen and none sliding.
    void ClearPages();

    std::int32_t _pageIndex = 0;
    engine::Ref<engine::GameObject> _levelsGroup;
    engine::Ref<engine::GameObject> _puzzleObjectsGridLayoutGroup4Swap;
    bool _levelTransitionWithSlideEffectLeftToRight = false;
    bool _levelTransitionAnimationInProgress = false;
};

} // namespace zelvoria
