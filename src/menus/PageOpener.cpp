/*
 * Opens a web page in the system browser and falls back to a message when there is none.
 * OpenPageForThePlayer calls TellThePlayer at once if no browser was given, or later if the
 * browser reports NoBrowser.
 */
#include "menus/PageOpener.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/browser/ISystemBrowser.h"
#include "platform/share/IClipboard.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

void TellThePlayer(platform::IClipboard* clipboard, const std::string& address) {
    std::string why;
    // Stays false without a clipboard, so the message then does not claim a copy. The warning
    // below is for a clipboard that refused.
    const bool copied = clipboard != nullptr && clipboard->SetText(address, why);
    if (clipboard != nullptr && !copied) {
        engine::Log::Warning("The address " + address + " could not be copied to the clipboard: " + why);
    }
    if (GameManager* manager = GameManager::instance) {
        manager->DisplayMessage(copied ? kNoBrowserAddressCopiedMessage : kNoBrowserMessage);
    }
}

} // namespace

void OpenPageForThePlayer(const engine::Component& owner, platform::ISystemBrowser* browser,
                          platform::IClipboard* clipboard, const std::string& url) {
    if (url.empty()) {
        return;
    }
    if (browser == nullptr) {
        TellThePlayer(clipboard, url);
        return;
    }
    // The lambda holds the owner's life token instead of the owner, since the answer may come
    // after the owner is destroyed. The clipboard is a plain pointer and has to last until then.
    browser->OpenUrl(url,
                     [life = owner.LifeOf(), clipboard](platform::BrowserOutcome outcome, const std::string& address) {
                         if (outcome != platform::BrowserOutcome::NoBrowser) {
                             return;
                         }
                         // The life token is read on the main thread only, where objects are destroyed.
                         engine::MainThread::Post([life, clipboard, address] {
                             if (life->alive) {
                                 TellThePlayer(clipboard, address);
                             }
                         });
                     });
}

} // namespace zelvoria
