/*
 * Builds the hint panel as a stretched root holding a card with the target's picture, the texts
 * and two buttons. The PanelShowTargetToFind component sits on the root and is handed pointers to
 * the parts it works with. The watch button is bound to that component here, while the close
 * button goes back to the caller unbound. The whole tree is hidden before it is returned.
 */
#include "scene/menus/HintPanelLayout.h"

#include <cstdint>
#include <string>

#include "engine/Translation.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "scene/SceneContext.h"
#include "scene/ui/MenuLayout.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/HintConfiguration.h"

namespace zelvoria {

PanelShowTargetToFindParts BuildPanelShowTargetToFind(SceneContext& context, engine::GameObject* parent) {
    engine::GameObject* root = ui::Stretch(parent, "PanelShowTargetToFind");
    auto* panel = root->AddComponent<PanelShowTargetToFind>();
    panel->_gameConfiguration = context.configuration;

    engine::GameObject* card = ui::Card(root, "Card", {0.5f, 0.5f}, {0, 0}, {450, 540});
    ui::IconImage(card, "Icon", MenuIcon::Diamond, {0.5f, 1}, {-118, -52}, 34, ui::palette::kCalm);
    ui::InkLabel(card, "Title", "Hint", 34, {0.5f, 1}, {0, -52}, {200, 50}, true);

    engine::Image* target =
        ui::Fill(ui::Box(card, "ImageTargetObject", {0.5f, 0.53f}, {0, 0}, {290, 290}), {1, 1, 1, 1});
    // Keeps a picture that is not square from being stretched to the 290 by 290 box.
    target->preserveAspect = true;
    panel->_imageTargetObject = target;

    const std::int32_t price =
        ConfigurationPart<HintConfiguration>(context.configuration)->showTargetToFindDiamondPrice;
    engine::Text* notEnough =
        ui::InkLabel(card, "TextNotEnoughDiamond", "", 26, {0.5f, 0.66f}, {0, 0}, {400, 100}, true);
    // The function outlives this builder, so it captures the price by value; a price changed after
    // the build does not reach the text. With a price of 3, {count} becomes "3" and the same
    // number selects the plural form.
    ui::FollowLanguage(notEnough, [price] {
        return engine::Fill(engine::TrPlural("Not enough diamonds.\nA hint costs {count} diamond.",
                                             "Not enough diamonds.\nA hint costs {count} diamonds.", price),
                            "count", std::to_string(price));
    });
    panel->_textNotEnoughDiamond = notEnough;
    panel->_textWatchAdToSeeTargetObject =
        ui::InkLabel(card, "TextWatchAdToSeeTargetObject", "Watch a short video\nto see it for free.", 23,
                     {0.5f, 0.45f}, {0, 0}, {400, 80}, false, true);
    ui::PillStyle watch;
    watch.background = ui::palette::kGood;
    watch.icon = MenuIcon::Play;
    engine::Button* watchButton =
        ui::PillButton(card, "ButtonWatchAd", "Watch Video", {0.5f, 0.29f}, {0, 0}, {280, 76}, watch);
    ui::OnClick(watchButton, panel, &PanelShowTargetToFind::ShowRewardedAdShowTargetToFindClicked);
    panel->_buttonWatchAd = watchButton;

    ui::PillStyle close;
    close.background = ui::theme::kSlate;
    close.icon = MenuIcon::Back;
    engine::Button* closeButton = ui::PillButton(card, "ButtonClose", "Close", {0.5f, 0}, {0, 62}, {240, 74}, close);

    root->SetActive(false);
    return {panel, closeButton};
}

} // namespace zelvoria
