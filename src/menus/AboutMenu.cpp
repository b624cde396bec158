/*
 * Runs the about screen: leaving it, sharing the game's link and opening the account pages.
 * Sharing is asynchronous: a flag goes up before the sheet is opened and comes down when its
 * result arrives, and in between both Back and a second share are ignored. The texts and addresses
 * come from the configuration parts.
 */
#include "menus/AboutMenu.h"

#include "engine/Log.h"
#include "menus/MenuSounds.h"
#include "menus/PageOpener.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/AboutMenuConfiguration.h"
#include "shell/configuration/ShareConfiguration.h"

namespace zelvoria {

// Only the back key is held off by an open sheet; OnCancelClicked itself does not test the flag.
void AboutMenu::OnBackButtonPressed() {
    if (_shareSheetOpen) {
        return;
    }
    OnCancelClicked();
}

void AboutMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void AboutMenu::OnShareAppClicked() {
    if (_shareSheetOpen) {
        return;
    }
    PlayClickSound(gameConfiguration);
    GameManager* manager = GameManager::instance;
    platform::IShareSheet* sheet = manager != nullptr ? manager->services.shareSheet : nullptr;
    if (sheet == nullptr) {
        engine::Log::Warning("There is no share sheet on this device");
        return;
    }
    platform::ShareContent content;
    // Without this configuration the sheet still opens, with the content left at its defaults.
    if (const auto* configuration = ConfigurationPart<ShareConfiguration>(gameConfiguration)) {
        content.subject = configuration->shareLevelSubject;
        content.text = configuration->shareLevelText;
        content.url = configuration->shareLevelUrl;
    }
    // Raised before the call, since a sheet that answers from within Share would otherwise have
    // its reset overwritten and leave the screen blocked.
    _shareSheetOpen = true;
    // The result may come after this screen is gone, so the callback holds a reference and checks
    // it instead of capturing the bare pointer.
    engine::Ref<AboutMenu> self(this);
    sheet->Share(content, [self](platform::ShareResult result, const std::string& shareTarget) {
        if (AboutMenu* screen = self.get()) {
            screen->OnShareAppCompleted(result, shareTarget);
        }
    });
}

// The flag is cleared whatever the result, so a cancelled or failed share also frees Back and the
// share button.
void AboutMenu::OnShareAppCompleted(platform::ShareResult result, const std::string& shareTarget) {
    _shareSheetOpen = false;
    engine::Log::Info("Share result: " + std::string(platform::ShareResultName(result)) +
                      ", selected app: " + shareTarget);
}

void AboutMenu::OnTiktokAccountClicked() {
    PlayClickSound(gameConfiguration);
    if (const auto* configuration = ConfigurationPart<AboutMenuConfiguration>(gameConfiguration)) {
        OpenPage(configuration->tiktokAccountUrl);
    }
}

void AboutMenu::OnYoutubeAccountClicked() {
    PlayClickSound(gameConfiguration);
    if (const auto* configuration = ConfigurationPart<AboutMenuConfiguration>(gameConfiguration)) {
        OpenPage(configuration->youtubeChannelUrl);
    }
}

void AboutMenu::OpenPage(const std::string& url) { OpenPageForThePlayer(*this, browser, clipboard, url); }

} // namespace zelvoria
