#pragma once
// The share sheet of a Linux desktop. The game draws it (ISharePanel) over whatever screen is up,
// so it behaves the same under every window manager and in a run without a window; this class
// decides which targets it offers and carries out the one the player picks:
//   "clipboard" — subject, text and link as one text on the clipboard;
//   "pictures"  — the picture copied into the Pictures folder under a new name (with a picture only);
//   "email"     — xdg-email with subject, body and the picture attached (when xdg-email is installed).
// Cancel (or the back key) closes it as not shared. A target that fails reports undetermined with
// its name, and the notice says why.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "platform/share/IShareSheet.h"

namespace platform {

class IClipboard;
class IClock;
struct ProgramRun;

struct ShareTarget {
    std::string id;
    std::string caption;
};

// What the game draws for the sheet; it calls DesktopShareSheet::Choose or Cancel back.
class ISharePanel {
public:
    virtual ~ISharePanel() = default;
    // `preview` is the content's picture, or none. One button per target, in this order, and a
    // cancel button.
    virtual void ShowSheet(const ShareContent& content, const engine::SpritePtr& preview,
                           const std::vector<ShareTarget>& targets) = 0;
    virtual void HideSheet() = 0;
    // A short line for the player that stays a few seconds, after the sheet has gone.
    virtual void ShowNotice(const std::string& notice) = 0;
};

class DesktopShareSheet final : public IShareSheet {
public:
    static constexpr const char* kClipboardTarget = "clipboard";
    static constexpr const char* kPicturesTarget = "pictures";
    static constexpr const char* kEmailTarget = "email";

    // Each route the sheet takes to the desktop; the defaults are the real ones where there is one.
    struct Routes {
        IClipboard* clipboard = nullptr;                       // none: copying fails
        const IClock* clock = nullptr;                         // names saved pictures; none: the system clock
        std::function<std::filesystem::path()> picturesFolder; // none: FindPicturesFolder
        // Where xdg-email is, asked each time the sheet opens; none: looked up on $PATH.
        std::function<std::optional<std::filesystem::path>()> findEmailProgram;
        // Decodes the picture for the preview; none: no preview.
        std::function<engine::SpritePtr(const std::filesystem::path&)> loadPreview;
    };

    explicit DesktopShareSheet(Routes routes);
    ~DesktopShareSheet() override;
    DesktopShareSheet(const DesktopShareSheet&) = delete;
    DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

    // The panel the scene built; none: every share reports undetermined at once.
    void SetPanel(ISharePanel* panel) { _panel = panel; }

    // A request that comes while the sheet is open is answered undetermined at once, unseen.
    void Share(const ShareContent& content, ShareCompletion onCompleted) override;

    // The panel's buttons. Ignored while no sheet is open or a chosen target is still at work.
    void Choose(const std::string& targetId);
    void Cancel();

    [[nodiscard]] bool IsOpen() const { return _open.has_value(); }
    // The targets of the open sheet, in order; empty when closed.
    [[nodiscard]] const std::vector<ShareTarget>& OfferedTargets() const { return _targets; }
    // The text "Copy text and link" puts on the clipboard, and the body of the e-mail.
    [[nodiscard]] static std::string ClipboardText(const ShareContent& content);
    // The notices of a saved picture and of an e-mail no program took, in the player's language.
    [[nodiscard]] static std::string SavedNotice(const std::string& folder, const std::string& file);
    [[nodiscard]] static std::string NoEmailNotice(bool copied, const std::string& notCopied,
                                                   const std::string& picture);
    [[nodiscard]] static std::string EmailBody(const ShareContent& content);
    // xdg-email's arguments after its own path.
    [[nodiscard]] static std::vector<std::string> EmailArguments(const ShareContent& content);

private:
    struct OpenSheet {
        ShareContent content;
        ShareCompletion onCompleted;
        bool busy = false; // a chosen target is at work
    };

    void CopyToClipboard();
    void SavePicture();
    void StartEmail();
    void FinishEmail(const ProgramRun& run);
    // Closes the sheet, then shows the notice, then reports.
    void Close(ShareResult result, const std::string& target, const std::string& notice);

    Routes _routes;
    ISharePanel* _panel = nullptr;
    std::optional<OpenSheet> _open;
    std::vector<ShareTarget> _targets;
    std::optional<std::filesystem::path> _emailProgram;
    // Work finishing on another thread checks this on the main thread before touching the sheet.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace platform
