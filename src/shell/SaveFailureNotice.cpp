/*
 * Builds the save failure strip in code and keeps it in step with GameDataManager. Create makes
 * the root canvas, the strip and its label, then hands the last two to the component, whose Update
 * shows or hides the strip and writes the reason.
 */
#include "shell/SaveFailureNotice.h"

#include "engine/Translation.h"

#include "data/GameDataManager.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace zelvoria {

SaveFailureNotice* SaveFailureNotice::Create() {
    engine::GameObject* root = engine::GameObject::Create("SaveFailureNotice");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    engine::GameObject* strip = engine::GameObject::Create("Panel", root);
    engine::RectTransform* stripRect = strip->transform();
    // Both anchors lie on the top edge and span its width, so sizeDelta adds nothing to the width
    // and makes the strip 56 high, hanging down from its top pivot.
    stripRect->anchorMin = {0, 1};
    stripRect->anchorMax = {1, 1};
    stripRect->pivot = {0.5f, 1};
    stripRect->sizeDelta = {0, 56};
    auto* background = strip->AddComponent<engine::Image>();
    background->color = {0.62f, 0.1f, 0.12f, 0.92f};
    background->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Message", strip);
    engine::RectTransform* labelRect = label->transform();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {-24, -8};
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 18;
    text->color = {1, 1, 1, 1};
    text->raycastTarget = false;

    auto* notice = root->AddComponent<SaveFailureNotice>();
    notice->panel = strip;
    notice->messageText = text;
    // Only the strip is hidden: the component sits on the root, which stays active so that Update
    // can show the strip again.
    strip->SetActive(false);
    return notice;
}

void SaveFailureNotice::Update() {
    // Read once, so the strip's visibility and its text come from the same answer.
    const std::optional<std::string> failure = GameDataManager::GetSaveFailure();
    if (engine::GameObject* strip = panel.get()) {
        strip->SetActive(failure.has_value());
    }
    if (failure) {
        if (engine::Text* text = messageText.get()) {
            text->text = engine::Tr(kPrefix) + *failure;
        }
    }
}

} // namespace zelvoria
