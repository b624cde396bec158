#pragma once
// The fading panels where the player meets them: the how-to-play slideshow over the demo clip,
// the celebration pop-up, the loading tips and the toasts.

#include "engine/GameObject.h"

namespace zelvoria {

struct SceneContext;
class PanelLauncher;
class PanelSubscribeAnimation;
class ToastPresenter;

// A launcher of the how-to-play slideshow over `screen` (the template is built on first use).
PanelLauncher* AddHowToPlayLauncher(SceneContext& context, engine::GameObject* screen, bool openAtFirstActivation);
// The level-completed celebration: a pop-up playing the clip each time `screen` is shown.
PanelSubscribeAnimation* AddCelebrationPopUp(SceneContext& context, engine::GameObject* screen);
// Tips shown one after another, without fading, each time `panel` is shown.
void AddLoadingTips(SceneContext& context, engine::GameObject* panel);
// The toasts, above every screen.
ToastPresenter* BuildToastPresenter(SceneContext& context);

} // namespace zelvoria
