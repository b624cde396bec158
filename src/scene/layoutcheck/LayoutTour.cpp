/*
 * Drives the running game through its registered screens and a set of panels, once in light and
 * once in dark, and calls a look function along the way. VisitEveryView makes a Tour, whose Run
 * sets sample counters, visits the screens and then the panels. A visit switches the screen, runs
 * frames until things have settled, and ends in Look, which names the view and gathers the objects
 * to check. CheckEveryView plugs CheckLayout into that function and turns the faults into lines.
 * The visits share the game's stored counters, so a count changed for one view is put back
 * afterwards.
 */
#include "scene/layoutcheck/LayoutTour.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "data/GameDataManager.h"
#include "effects/PanelSubscribeAnimation.h"
#include "effects/SlideText.h"
#include "effects/TextSlideAnimatedPanel.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "menus/GameOverMenuController.h"
#include "menus/HowToPlayPanel.h"
#include "menus/LevelCompletedMenu.h"
#include "menus/SharePanel.h"
#include "menus/StatisticsMenu.h"
#include "menus/ToastPresenter.h"
#include "platform/share/DesktopShareSheet.h"
#include "scene/ScreenRegistry.h"
#include "scene/layoutcheck/SampleStatistics.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "shell/IConsentPanel.h"
#include "shell/IMessageWindow.h"
#include "shell/IModalOverlay.h"
#include "shell/configuration/RewardedAdConfiguration.h"

namespace zelvoria::layoutcheck {

namespace {

// Long enough for a screen's pieces to grow, slide and fade into place.
constexpr int kSettleFrames = 60;
// A toast has faded in by then and holds.
constexpr int kToastFrames = 40;
// Both a toast and the message window have gone by then.
constexpr int kGoneFrames = 240;
// The longest notes the game shows, so the check sees the widest of each.
constexpr const char* kLongestToast = "Reward earned: one more video counted";
// The share sheet's notices, in the language the tour looks at.
std::string SavedNotice() {
    // Built at each call, when a notice is about to be shown, so the text is not fixed at program
    // start.
    return platform::DesktopShareSheet::SavedNotice("/home/player/Pictures", "Zelvoria 2027-01-04 23.59.58.png");
}
std::string NoEmailNotice() {
    return platform::DesktopShareSheet::NoEmailNotice(true, "", "~/.cache/zelvoria/zelvoria_ss.png");
}

// Lives for one tour. It keeps references to the driver and the look function, so both must
// outlive it. Run sets _scheme together with the game's dark mode, and Look copies it into the
// view, so the label matches what is drawn.
class Tour {
public:
    Tour(const LayoutTourDriver& driver, const std::function<void(const LayoutView&, const LayoutTargets&)>& look)
        : _driver(driver), _look(look) {}

    void Run() {
        GameManager* manager = GameManager::instance;
        // Without a manager there is nothing to switch: the tour ends before any counter is
        // changed, and look is not called.
        if (manager == nullptr) {
            return;
        }
        // Counters as a long-time player has them: four-digit diamonds, a six-digit score.
        GameDataManager::SetDiamond(1368);
        GameDataManager::SetScore(204800);
        GameDataManager::SetStar(12);
        for (const bool dark : {false, true}) {
            _scheme = dark ? "dark" : "light";
            GameDataManager::SetDarkMode(dark);
            for (const ScreenEntry& entry : RegisteredScreens()) {
                // A stop returns from Run altogether, so the remaining screens, this scheme's
                // panels and a dark round still to come are all left out.
                if (Stopped()) {
                    return;
                }
                VisitScreen(*manager, entry.type);
            }
            VisitPanels(*manager);
        }
    }

private:
    [[nodiscard]] bool Stopped() const { return _driver.interrupted(); }

    // The driver must have its frames function set: calling an empty std::function throws
    // std::bad_function_call.
    void Frames(int count) { _driver.frames(count); }

    // Joins the screen's type name, the mark of a wide twin and the suffix into the view's name:
    // the wide About screen with a toast becomes "AboutMenu4LowAspectRatio+toast". Callers pass in
    // messages only what is not found here, such as the share notice; the toast and message
    // windows are added below. With no active screen the view is skipped.
    void Look(GameManager& manager, const std::string& suffix, std::vector<const engine::GameObject*> messages = {}) {
        GameCanvasController* screen = manager.GetLastActiveCanvas();
        if (screen == nullptr) {
            return;
        }
        std::string name(GameCanvasTypeName(screen->canvasType));
        if (screen->isCanvas4LowAspectRatio) {
            name += "4LowAspectRatio";
        }
        LayoutTargets targets;
        targets.closingButton = screen->closingButton.get();
        if (auto* toasts = dynamic_cast<ToastPresenter*>(manager._toastPresenter.get())) {
            if (const engine::GameObject* toast = toasts->GetShownToast()) {
                messages.push_back(toast);
            }
        }
        for (const engine::Ref<IMessageWindow>* window :
             {&manager._panelDisplayMessageWindow, &manager._panelDisplayMessageWindow4LowAspectRatio}) {
            // A window is added whenever it exists; whether it is showing is not asked here,
            // unlike the toast, which comes from GetShownToast.
            if (const IMessageWindow* shown = window->get(); shown != nullptr) {
                messages.push_back(shown->gameObject());
            }
        }
        targets.messages = std::move(messages);
        _look({name + suffix, _scheme}, targets);
    }

    // Looks at one screen plain, then with a toast, a message and the share notices, one after
    // another. The long waits between them let one note go before the next appears, so a view
    // holds a single kind. Without the statistics and board steps this takes 60 + 40 + 240 + 2 +
    // 240 frames, and 8 more if there is a share panel.
    void VisitScreen(GameManager& manager, GameCanvasType type) {
        manager.SwitchCanvas(type, true);
        if (type == GameCanvasType::GameUI) {
            WaitForBoard(manager);
        }
        if (auto* statistics = dynamic_cast<StatisticsMenu*>(manager.GetLastActiveCanvas());
            statistics != nullptr && type == GameCanvasType::StatisticsMenu) {
            // A new player's screen first, then a keen player's with every figure it has.
            statistics->Show({}, {});
            Frames(kSettleFrames);
            Look(manager, "+no games");
            statistics->Show(SampleWeekOfPlay(), SampleModeStandings());
        }
        Frames(kSettleFrames);
        Look(manager, "");
        manager.ShowToast(kLongestToast);
        Frames(kToastFrames);
        Look(manager, "+toast");
        Frames(kGoneFrames);
        manager.DisplayMessage(
            ConfigurationPart<RewardedAdConfiguration>(manager.GetGameConfiguration())->failedToLoadAdMessage);
        // Two frames are enough before this look, against forty for the toast, which has to fade
        // in first.
        Frames(2);
        Look(manager, "+message");
        Frames(kGoneFrames);
        // The share sheet's notice: after sharing a board, or the game from the About screen.
        if (SharePanel* share = FindSharePanel()) {
            for (const std::string& notice : {SavedNotice(), NoEmailNotice()}) {
                share->ShowNotice(notice);
                Frames(2);
                std::vector<const engine::GameObject*> notes;
                // With no notice object the view is still looked at, only without that extra
                // message.
                if (share->_panelNotice) {
                    notes.push_back(share->_panelNotice.get());
                }
                Look(manager, "+share notice", notes);
                // Hidden again and given two frames, so the second notice starts from a cleared
                // panel and none is left over the next screen.
                share->HideNotice();
                Frames(2);
            }
        }
    }

    // Returns the first SharePanel in the scene's component order, or null when no runtime is
    // current or the scene has none.
    static SharePanel* FindSharePanel() {
        engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
        if (runtime == nullptr) {
            return nullptr;
        }
        for (engine::Component* component : runtime->scene().components()) {
            if (auto* share = dynamic_cast<SharePanel*>(component)) {
                return share;
            }
        }
        return nullptr;
    }

    // The level screen first shows its loading panel; the board comes when the pictures are in.
    void WaitForBoard(GameManager& manager) {
        // Steps one frame at a time so it can leave as soon as the level screen is active and the
        // game is unlocked. After 1200 frames or a stop it returns just the same and reports
        // nothing, so callers check the active screen for themselves.
        for (int frame = 0; frame < 1200 && !Stopped(); ++frame) {
            const auto* level = dynamic_cast<ShortV2GameController*>(manager.GetLastActiveCanvas());
            if (level != nullptr && !manager.IsGameLocked()) {
                return;
            }
            Frames(1);
        }
    }

    // Searches depth first and returns the first object that has both the name and a Button. An
    // object with the right name but no Button does not end the search: its children are tried
    // next. A null root gives null.
    static engine::Button* FindButton(engine::GameObject* root, std::string_view name) {
        if (root == nullptr) {
            return nullptr;
        }
        if (root->name() == name) {
            if (auto* button = root->GetComponent<engine::Button>()) {
                return button;
            }
        }
        for (int i = 0; i < root->childCount(); ++i) {
            if (engine::Button* found = FindButton(root->GetChild(i), name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Each of these visits begins by switching to the screen it needs, so none relies on the
    // screen the one before it left behind.
    void VisitPanels(GameManager& manager) {
        VisitConsent(manager);
        VisitGameOverOffers(manager);
        VisitHowToPlay(manager);
        VisitLevelCompleted(manager);
        VisitLevel(manager);
    }

    // The question before a page opens, over the main menu and the settings screen.
    void VisitConsent(GameManager& manager) {
        for (const auto& [type, opener] : {std::pair{GameCanvasType::MainMenu, "ButtonAbout"},
                                           std::pair{GameCanvasType::GameSettingsMenu, "ButtonPrivacyPolicy"}}) {
            manager.SwitchCanvas(type, true);
            Frames(kSettleFrames);
            GameCanvasController* screen = manager.GetLastActiveCanvas();
            engine::Button* button = screen != nullptr ? FindButton(screen->gameObject(), opener) : nullptr;
            // A screen without its opener is passed over, and the loop goes on to the other one.
            if (button == nullptr) {
                continue;
            }
            // The question is reached through the screen's own button, so the panel opens the way
            // it does for a player.
            button->Press();
            Frames(kSettleFrames);
            Look(manager, "+consent");
            // Closed before the next switch, so the question does not stay open over the following
            // screen.
            if (IConsentPanel* consent = manager.GetPanelConsentForOpenUrl()) {
                consent->ClosePanel();
            }
            Frames(2);
        }
    }

    // A continue after the game is over: the video offer, and the stars that are short.
    void VisitGameOverOffers(GameManager& manager) {
        // With no stars the second offer below has too few to spend. The count goes back to 12 at
        // the end, outside the branch, so it is restored even when the game-over screen did not
        // come up.
        GameDataManager::SetStar(0);
        manager.SwitchCanvas(GameCanvasType::GameOverMenu, true);
        Frames(kSettleFrames);
        if (auto* over = dynamic_cast<GameOverMenuController*>(manager.GetLastActiveCanvas())) {
            over->OnContiuneGameWithRewardedAdConfirmationClicked();
            Frames(kSettleFrames);
            Look(manager, "+continue offer");
            // The first offer is closed and given time to go before the second is opened, so the
            // two are not looked at together.
            over->OnContiuneGameConfirmationCloseClicked();
            Frames(kSettleFrames);
            over->OnContiuneGameWithRewardedAdsRemovedClicked();
            Frames(kSettleFrames);
            Look(manager, "+not enough stars");
            over->OnContiuneGameConfirmationCloseClicked();
            Frames(kSettleFrames);
        }
        GameDataManager::SetStar(12);
    }

    // The slideshow over its clip, with each of its slides in the caption.
    void VisitHowToPlay(GameManager& manager) {
        manager.SwitchCanvas(GameCanvasType::GameSettingsMenu, true);
        // The settings screen itself is not looked at here, so a few frames replace the full
        // settling time.
        Frames(5);
        GameCanvasController* settings = manager.GetLastActiveCanvas();
        auto* launcher = settings != nullptr ? settings->gameObject()->GetComponent<PanelLauncher>() : nullptr;
        if (launcher == nullptr) {
            return;
        }
        launcher->Open();
        Frames(150); // the first slide has faded in
        engine::GameObject* panel = launcher->GetOpenPanel();
        auto* slides = panel != nullptr ? panel->GetComponentInChildren<TextSlideAnimatedPanel>(true) : nullptr;
        // If the slideshow or its caption cannot be found, the open panel is looked at once,
        // without numbered slides.
        if (slides != nullptr && slides->_text) {
            for (std::size_t i = 0; i < slides->_texts.size(); ++i) {
                // Writes each slide straight into the caption instead of waiting for the slideshow
                // to reach it. The stored text is translated first and then goes through
                // SlideText. Index 0 is named "slide 1".
                slides->_text->text = SlideText(engine::Tr(slides->_texts[i]));
                Frames(1);
                Look(manager, "+HowToPlay slide " + std::to_string(i + 1));
            }
        } else {
            Look(manager, "+HowToPlay");
        }
        launcher->Close();
        Frames(2);
    }

    void VisitLevelCompleted(GameManager& manager) {
        manager.SwitchCanvas(GameCanvasType::LevelCompletedMenu, true);
        Frames(1);
        GameCanvasController* screen = manager.GetLastActiveCanvas();
        if (screen == nullptr) {
            return;
        }
        if (auto* popUp = screen->gameObject()->GetComponentInChildren<PanelSubscribeAnimation>(true)) {
            // A horizontal scale above zero is the sign that the pop-up has begun to grow. The
            // wait is bounded at 600 frames, and the 40 after it give the pop-up time to reach its
            // size.
            for (int frame = 0; frame < 600 && popUp->transform()->localScale.x <= 0 && !Stopped(); ++frame) {
                Frames(1);
            }
            Frames(40);
            Look(manager, "+CelebrationPopUp");
        }
        if (auto* completed = dynamic_cast<LevelCompletedMenu*>(screen)) {
            completed->OnGetExtraLifeConfirmationClicked();
            Frames(kSettleFrames);
            Look(manager, "+extra life offer");
            // Raised while the offer is still open, to see the two together. The offer is closed
            // only after the toast has had time to go.
            manager.ShowToast("Reward earned: an extra life!");
            Frames(kToastFrames);
            Look(manager, "+extra life offer+toast");
            Frames(kGoneFrames);
            completed->OnGetExtraLifeConfirmationCloseClicked();
        }
    }

    // The level screen's panels: loading, the hint, the share sheet and after it, time is up.
    void VisitLevel(GameManager& manager) {
        manager.SwitchCanvas(GameCanvasType::GameUI, true);
        // Kept short so that the loading panel is still up when it is looked at; WaitForBoard then
        // runs until the board is there.
        Frames(3);
        Look(manager, "+loading");
        WaitForBoard(manager);
        // The level's title shows for a moment as the board comes.
        Look(manager, "+level title");
        // Lets the level's title go before the panels are opened.
        Frames(90);
        auto* level = dynamic_cast<ShortV2GameController*>(manager.GetLastActiveCanvas());
        if (level == nullptr) {
            return;
        }
        // The hint panel both ways: without diamonds enough it makes its offer; with them (bought once
        // a board, so second) it shows the picture.
        for (const std::int32_t diamonds : {0, 1368}) {
            GameDataManager::SetDiamond(diamonds);
            level->OnShowTargetToFindClicked();
            Frames(kSettleFrames);
            Look(manager, diamonds > 0 ? "+hint" : "+hint without diamonds");
            level->OnShowTargetToFindCloseClicked();
            Frames(kSettleFrames);
        }
        // Back to the tour's own figure, whatever the hint took from it.
        GameDataManager::SetDiamond(1368);

        level->OnShareLevelClicked();
        Frames(30);
        // Declared outside the branch because the notice is shown after the sheet has been
        // dismissed. Dismissing must therefore leave the SharePanel alive. It stays null when no
        // overlay came up or the overlay is another kind, and the notice view is then skipped.
        SharePanel* share = nullptr;
        if (IModalOverlay* sheet = manager.GetShownModalOverlay()) {
            share = dynamic_cast<SharePanel*>(sheet);
            Look(manager, "+share");
            // Cancelled: the picture is not saved anywhere a player would find it.
            sheet->OnModalOverlayBackPressed();
            Frames(2);
        }
        // What Save picture leaves on the pause screen: the sheet's notice and the toast.
        if (share != nullptr) {
            share->ShowNotice(SavedNotice());
            manager.ShowToast("Picture saved");
            Frames(kToastFrames);
            std::vector<const engine::GameObject*> notes;
            if (share->_panelNotice) {
                notes.push_back(share->_panelNotice.get());
            }
            Look(manager, "+share notice", notes);
            Frames(kGoneFrames);
        }

        // Opens the level afresh for the last view, and fetches the controller again instead of
        // reusing the earlier pointer.
        manager.SwitchCanvas(GameCanvasType::GameUI, true);
        WaitForBoard(manager);
        level = dynamic_cast<ShortV2GameController*>(manager.GetLastActiveCanvas());
        PanelTimeIsUp* timeUp = level != nullptr ? level->panelTimeIsUp.get() : nullptr;
        if (timeUp == nullptr || !timeUp->_textTimeIsUp) {
            return;
        }
        // No picture is tapped, so the level's time can run down by itself. The wait ends when the
        // panel's text becomes active in the scene, after 3600 frames, or at a stop.
        for (int frame = 0;
             frame < 60 * 60 && !timeUp->_textTimeIsUp->gameObject()->IsActiveInHierarchy() && !Stopped(); ++frame) {
            Frames(1);
        }
        Frames(20);
        Look(manager, "+time is up");
        Frames(kGoneFrames);
    }

    const LayoutTourDriver& _driver;
    const std::function<void(const LayoutView&, const LayoutTargets&)>& _look;
    std::string _scheme = "light";
};

} // namespace

void VisitEveryView(const LayoutTourDriver& driver,
                    const std::function<void(const LayoutView&, const LayoutTargets&)>& look) {
    // The temporary Tour lives until Run returns, so the references it holds stay valid
    // throughout.
    Tour(driver, look).Run();
}

// The window's size is read when the line is made, not kept in the view, so call this while the
// window still has the shape that was checked. A line may read "StoreMenu+message 540x960 light:
// ButtonBack: " followed by the fault's text.
std::string FaultLine(const LayoutView& view, const LayoutFault& fault) {
    return view.name + " " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) +
           " " + view.scheme + ": " + fault.element + ": " + fault.what;
}

std::vector<std::string> CheckEveryView(const engine::Scene& scene, const LayoutTourDriver& driver) {
    std::vector<std::string> lines;
    // The lambda runs during this call, so capturing lines by reference is sound. Lines keep the
    // order of the visits, and an empty result means no fault was found in the views that were
    // reached.
    VisitEveryView(driver, [&](const LayoutView& view, const LayoutTargets& targets) {
        for (const LayoutFault& fault : CheckLayout(scene, {0, 0, 0, 1}, targets)) {
            lines.push_back(FaultLine(view, fault));
        }
    });
    return lines;
}

} // namespace zelvoria::layoutcheck
