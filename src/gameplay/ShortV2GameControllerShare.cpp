/*
 * Shares a picture of the current board together with the configured words. A click locks the game
 * and dresses the screen for the picture, a coroutine captures the drawn frame and hands it to the
 * share sheet, and the completion step undoes the dressing and unlocks the game. The lock is held
 * across all three, so each way out has to reach the completion step. A picture that cannot be
 * made does not stop the share.
 */
#include <string>

#include "engine/Translation.h"

#include "ads/GoogleAd.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "gameplay/GameplaySounds.h"
#include "gameplay/ShortV2GameController.h"
#include "platform/paths/DataPaths.h"
#include "platform/share/DesktopShareSheet.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/MenuSoundsConfiguration.h"
#include "shell/configuration/ShareConfiguration.h"

namespace zelvoria {

void ShortV2GameController::OnShareLevelClicked() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    if (const auto* configuration = ConfigurationPart<MenuSoundsConfiguration>(gameConfiguration)) {
        PlaySoundIfSet(configuration->buttonClickedSound);
    }
    // Keeps taps off the board until OnShareLevelCompleted, and makes a second click on the share
    // button return early.
    manager->LockGame();
    if (GoogleAd* banner = googleBannerAd.get()) {
        banner->HideAd();
    }
    if (engine::GameObject* name = _panelGameName.get()) {
        name->SetActive(true);
    }
    StartCoroutine(TakeScreenshotAndShare());
}

engine::Coroutine ShortV2GameController::TakeScreenshotAndShare() {
    // The frame must be drawn first: the name panel in the picture and the banner out of it.
    co_await engine::WaitForEndOfFrame{};
    GameManager* manager = GameManager::GetInstance();
    const auto* configuration = ConfigurationPart<ShareConfiguration>(gameConfiguration);
    platform::ShareContent content;
    if (configuration != nullptr) {
        content.subject = configuration->shareLevelSubject;
        content.text = configuration->shareLevelText;
        content.url = configuration->shareLevelUrl;
    }
    if (manager != nullptr && !manager->services.cacheFolder.empty()) {
        const GameServices& services = manager->services;
        const std::filesystem::path path = services.cacheFolder / kShareScreenshotFileName;
        std::optional<engine::CapturedImage> image = engine::Screen::CaptureFrame();
        bool written = false;
        if (image && services.writePng) {
            try {
                // Creating the folder and writing the file may both throw. The catch leaves
                // written at false, so the share goes on with the words alone.
                platform::DataPaths::CreatePrivateFolder(services.cacheFolder);
                written = services.writePng(*image, path);
            } catch (const std::exception& error) {
                engine::Log::Error(error.what());
            }
        }
        // The pixels are no longer needed once the file is written, so they are freed before the
        // sheet opens.
        image.reset();
        if (written) {
            content.file = path;
        } else {
            // Never hand on the picture of an earlier share: the words go alone.
            std::error_code ignored;
            // This form reports through the error code and does not throw, and a file that was not
            // there is no error.
            std::filesystem::remove(path, ignored);
            engine::Log::Error("The share picture could not be written to " + path.string());
        }
    }
    platform::IShareSheet* sheet = manager != nullptr ? manager->services.shareSheet : nullptr;
    if (sheet == nullptr) {
        engine::Log::Warning("There is no share sheet on this device");
        // No sheet will report back, so the completion step is called here; otherwise the game
        // would stay locked with the banner hidden.
        OnShareLevelCompleted(platform::ShareResult::Undetermined, "");
        co_return;
    }
    // The sheet may answer after the level screen is gone. The reference is checked in the
    // callback, where a bare this could dangle.
    engine::Ref<ShortV2GameController> self(this);
    sheet->Share(content, [self](platform::ShareResult result, const std::string& shareTarget) {
        if (ShortV2GameController* screen = self.get()) {
            screen->OnShareLevelCompleted(result, shareTarget);
        }
    });
}

void ShortV2GameController::OnShareLevelCompleted(platform::ShareResult result, const std::string& shareTarget) {
    engine::Log::Info("Share result: " + std::string(platform::ShareResultName(result)) +
                      ", selected app: " + shareTarget);
    if (engine::GameObject* name = _panelGameName.get()) {
        name->SetActive(false);
    }
    if (GoogleAd* banner = googleBannerAd.get()) {
        banner->ShowAd();
    }
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    manager->UnlockGame();
    // Whatever the result, the player comes back to the pause menu and not straight into a running
    // clock.
    OnPauseGame();
    manager->SwitchCanvas(GameCanvasType::GamePausedMenu);
    // The sheet's own notice says where the file went; the toast is the short word a player catches.
    if (result == platform::ShareResult::Shared && shareTarget == platform::DesktopShareSheet::kPicturesTarget) {
        manager->ShowToast(N_("Picture saved"));
    }
}

} // namespace zelvoria
