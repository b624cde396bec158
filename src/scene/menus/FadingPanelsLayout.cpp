#include "scene/menus/FadingPanelsLayout.h"

#include <string>
#include <vector>

#include "effects/ObjectShowHideAnimation.h"
#include "effects/PanelSubscribeAnimation.h"
#include "effects/TextSlideAnimatedPanel.h"
#include "effects/TextSlideAnimatedPanelv2.h"
#include "engine/Canvas.h"
#include "gameplay/panels/LevelDifferenceTip.h"
#include "menus/CelebrationOnShow.h"
#include "menus/HowToPlayPanel.h"
#include "menus/ToastPresenter.h"
#include "platform/video/ClipVideoPlayer.h"
#include "scene/SceneContext.h"
#include "scene/content/ClipCheck.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/PointerWords.h"
#include "scene/ui/Ui.h"

namespace zelvoria {

namespace {

// The clips start-up and the content check look at.
constexpr std::string_view kDemoClip = kGameClips[0].reference;
constexpr std::string_view kCelebrationClip = kGameClips[1].reference;
// Above every screen and the level's overlays, below the advertisements' overlay.
constexpr int kToastSortingOrder = 30;

// Typed as a designer types them: a backslash and n break the line.
const std::vector<std::string> kHowToPlaySlides = {
    TAP_(R"(Every board hides one picture\nthat differs from the rest)"),
    TAP_(R"(Tap the odd one before\nthe time bar runs out)"),
    TAP_(R"(Quick answers earn more\npoints and diamonds)"),
    TAP_(R"(Ten right in a row earn a star;\na wrong tap costs a life)"),
};

// After the level's own tip, which tells what kind of difference its boards have.
const std::vector<std::string> kLoadingTips = {
    TAP_(R"(Tip: diamonds buy a hint that\nshows the picture to find)"),
    TAP_(R"(Tip: stars buy a continue\nafter the game is over)"),
};

engine::GameObject* BuildHowToPlayTemplate(SceneContext& context) {
    engine::GameObject* root = ui::Stretch(context.templatesRoot, "HowToPlayPanel");
    // Opaque, so the screen it opened over does not show through; it takes every tap: one closes it.
    ui::Fill(root, {0.05f, 0.06f, 0.1f, 1}, true);
    auto* panel = root->AddComponent<HowToPlayPanel>();
    ui::LabelBox(root, "Title", "How to Play", 46, ui::palette::kInkOnDark, {0.5f, 0.945f}, {0, 0}, {500, 64}, true);

    // The clip is 270 × 480, drawn at its own size so it stays sharp, with room for the caption below.
    engine::GameObject* clip = ui::Box(root, "DemoClip", {0.5f, 0.56f}, {0, 0}, {270, 480});
    ui::Fill(clip, {1, 1, 1, 1});
    auto* player = clip->AddComponent<platform::ClipVideoPlayer>();
    player->url = context.services.resourcesFolder / kDemoClip;
    player->isLooping = true;
    panel->_videoPlayer = player;

    // Under the clip, not over it: the demo board's bottom row stays in sight.
    engine::GameObject* caption = ui::Box(clip, "Caption", {0.5f, 0}, {0, -62}, {460, 96});
    ui::RoundedFill(caption, {460, 96}, 24, {0.16f, 0.18f, 0.28f, 1});
    engine::Text* text =
        ui::LabelBox(caption, "Text", "", 23, ui::palette::kInkOnDark, {0.5f, 0.5f}, {0, 0}, {440, 88}, true);
    auto* slides = clip->AddComponent<TextSlideAnimatedPanel>();
    slides->_panel = caption;
    slides->_text = text;
    slides->_visibleDuration = 1.6f;
    for (const std::string& slide : kHowToPlaySlides) {
        slides->_texts.push_back(ui::PointerWords(context.services.platform, slide));
    }

    ui::LabelBox(root, "CloseHint", ui::PointerWords(context.services.platform, "Tap anywhere to close"), 22,
                 {0.85f, 0.87f, 0.93f, 1}, {0.5f, 0.04f}, {0, 0}, {500, 40});
    return root;
}

} // namespace

PanelLauncher* AddHowToPlayLauncher(SceneContext& context, engine::GameObject* screen, bool openAtFirstActivation) {
    if (context.howToPlayTemplate == nullptr) {
        context.howToPlayTemplate = BuildHowToPlayTemplate(context);
    }
    auto* launcher = screen->AddComponent<PanelLauncher>();
    launcher->_panelTemplate = context.howToPlayTemplate;
    if (openAtFirstActivation) {
        // One showing for the screen and its twin.
        if (!context.howToPlayFirstStart) {
            context.howToPlayFirstStart = std::make_shared<FirstStartShowing>();
        }
        launcher->_firstStartShowing = context.howToPlayFirstStart;
    }
    return launcher;
}

PanelSubscribeAnimation* AddCelebrationPopUp(SceneContext& context, engine::GameObject* screen) {
    // Between the reward and the buttons, over neither, and taps go through it: the pop-up only
    // celebrates. The clip is 270 × 360: drawn at three quarters it stays sharp, never stretched.
    engine::GameObject* root = ui::Box(screen, "CelebrationPopUp", {0.5f, 0.55f}, {0, 0}, {224, 292});
    ui::RoundedFill(root, {224, 292}, 22, {1, 1, 1, 0.95f});
    engine::GameObject* holder = ui::Box(root, "CelebrationClip", {0.5f, 0.5f}, {0, 0}, {202.5f, 270});
    ui::Fill(holder, {1, 1, 1, 1});
    auto* player = holder->AddComponent<platform::ClipVideoPlayer>();
    player->url = context.services.resourcesFolder / kCelebrationClip;
    auto* popUp = root->AddComponent<PanelSubscribeAnimation>();
    popUp->_videoPlayerHolder = holder;
    popUp->scaleDownAllVolumes = true;
    auto* trigger = screen->AddComponent<CelebrationOnShow>();
    trigger->_popUp = popUp;
    return popUp;
}

void AddLoadingTips(SceneContext& context, engine::GameObject* panel) {
    engine::GameObject* tips = ui::Box(context.templatesRoot, "LoadingTips", {0.5f, 0.3f}, {0, 0}, {460, 120});
    engine::GameObject* box = ui::Stretch(tips, "Tip");
    ui::RoundedFill(box, {460, 120}, 24, {0.16f, 0.17f, 0.22f, 0.85f});
    engine::Text* text =
        ui::LabelBox(box, "Text", "", 24, ui::palette::kInkOnDark, {0.5f, 0.5f}, {0, 0}, {440, 110}, true);
    box->SetActive(false);
    auto* slides = tips->AddComponent<TextSlideAnimatedPanelv2>();
    slides->_panel = box;
    slides->_text = text;
    slides->_autoStartDelay = 0.05f;
    for (const std::string& tip : kLoadingTips) {
        slides->_texts.push_back(ui::PointerWords(context.services.platform, tip));
    }
    tips->AddComponent<LevelDifferenceTip>()->_slides = slides;
    auto* launcher = panel->AddComponent<PanelLauncher>();
    launcher->_panelTemplate = tips;
    launcher->_openWhenShown = true;
}

ToastPresenter* BuildToastPresenter(SceneContext& context) {
    engine::GameObject* root = engine::GameObject::Create("Toasts", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = kToastSortingOrder;
    auto* presenter = root->AddComponent<ToastPresenter>();
    // Slim, so there is a height clear of a screen's words and buttons on the fullest screens too.
    engine::GameObject* toast = ui::Box(context.templatesRoot, "Toast", {0.5f, 0.86f}, {0, 0}, {500, 56});
    ui::RoundedFill(toast, {500, 56}, 28, {0.12f, 0.13f, 0.18f, 0.94f});
    engine::Text* text =
        ui::LabelBox(toast, "Text", "", 20, ui::palette::kInkOnDark, {0.5f, 0.5f}, {0, 0}, {484, 50}, true);
    auto* fade = toast->AddComponent<ObjectShowHideAnimation>();
    fade->_text = text;
    fade->_autoStartDelay = 0.05f;
    fade->_appearEffectDuration = 0.4f;
    fade->_visibleDuration = 1.6f;
    fade->_disappearDuration = 0.6f;
    presenter->_toastTemplate = toast;
    return presenter;
}

} // namespace zelvoria
