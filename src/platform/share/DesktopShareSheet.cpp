/*
 * Runs one share request at a time, from opening the sheet to reporting the result. Share stores
 * the request and its targets in _open and _targets and shows the panel; the panel answers through
 * Choose or Cancel, and each outcome ends in Close. Copying and saving finish within Choose, while
 * e-mail runs on a detached thread and comes back through MainThread to FinishEmail, with the
 * sheet marked busy in between. The sheet's own state is touched only outside that worker thread.
 */
#include "platform/share/DesktopShareSheet.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Translation.h"
#include "platform/clock/SystemClock.h"
#include "platform/share/ChildProcess.h"
#include "platform/share/IClipboard.h"
#include "platform/share/PicturesFolder.h"

namespace platform {

namespace {

std::string JoinLines(std::initializer_list<const std::string*> parts) {
    std::string joined;
    for (const std::string* part : parts) {
        // Empty parts leave no blank line: a subject and a link without text give two lines.
        if (part->empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += *part;
    }
    return joined;
}

// A path under the home folder as a player types it, "~/.cache/…", short enough for one line.
std::string AsThePlayerWritesIt(const std::filesystem::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    if (home == nullptr || *home == '\0') {
        return text;
    }
    const std::string prefix = std::filesystem::path(home).lexically_normal().string();
    // The slash after the prefix must match too, or "/home/media/a.png" would count as lying under
    // "/home/me".
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '/') {
        return "~" + text.substr(prefix.size());
    }
    return text;
}

} // namespace

DesktopShareSheet::DesktopShareSheet(Routes routes) : _routes(std::move(routes)) {}

// A posted e-mail result may still be waiting with a pointer to this object; the flag tells it to
// do nothing.
DesktopShareSheet::~DesktopShareSheet() { *_alive = false; }

std::string DesktopShareSheet::ClipboardText(const ShareContent& content) {
    return JoinLines({&content.subject, &content.text, &content.url});
}

std::string DesktopShareSheet::EmailBody(const ShareContent& content) {
    return JoinLines({&content.text, &content.url});
}

std::vector<std::string> DesktopShareSheet::EmailArguments(const ShareContent& content) {
    std::vector<std::string> arguments{"--utf8", "--subject", content.subject, "--body", EmailBody(content)};
    if (!content.file.empty()) {
        arguments.push_back("--attach");
        // An absolute path stays right in a mail program that runs in another working folder.
        arguments.push_back(std::filesystem::absolute(content.file).string());
    }
    return arguments;
}

void DesktopShareSheet::Share(const ShareContent& content, ShareCompletion onCompleted) {
    if (_open || _panel == nullptr) {
        engine::Log::Warning(_open ? "A share sheet is already open: the new request is not shown"
                                   : "There is no share panel to show");
        // The answer is posted, not called from here, and the sheet already open keeps its own
        // request and completion.
        engine::MainThread::Post([report = std::move(onCompleted)] {
            if (report) {
                report(ShareResult::Undetermined, "");
            }
        });
        return;
    }
    _open = OpenSheet{content, std::move(onCompleted), false};
    // The path found here both decides whether e-mail is offered and is the one StartEmail runs.
    _emailProgram = _routes.findEmailProgram ? _routes.findEmailProgram() : FindOnPath("xdg-email");
    _targets.clear();
    _targets.push_back({kClipboardTarget, "Copy text and link"});
    if (!content.file.empty()) {
        _targets.push_back({kPicturesTarget, "Save picture"});
    }
    if (_emailProgram) {
        _targets.push_back({kEmailTarget, "E-mail"});
    }
    engine::SpritePtr preview;
    if (!content.file.empty() && _routes.loadPreview) {
        // A picture that cannot be decoded costs only the preview; the sheet still opens and can
        // save or attach the file.
        try {
            preview = _routes.loadPreview(content.file);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("The share picture has no preview: ") + error.what());
        }
    }
    // The request and targets are in place before the panel hears of them, so it may call back at
    // once.
    _panel->ShowSheet(content, preview, _targets);
}

void DesktopShareSheet::Choose(const std::string& targetId) {
    if (!_open || _open->busy) {
        return;
    }
    bool offered = false;
    for (const ShareTarget& target : _targets) {
        // Checking against the offered list is what lets SavePicture count on a file and
        // StartEmail on a program path.
        offered = offered || target.id == targetId;
    }
    if (!offered) {
        return;
    }
    if (targetId == kClipboardTarget) {
        CopyToClipboard();
    } else if (targetId == kPicturesTarget) {
        SavePicture();
    } else if (targetId == kEmailTarget) {
        StartEmail();
    }
}

void DesktopShareSheet::Cancel() {
    if (!_open || _open->busy) {
        return;
    }
    Close(ShareResult::NotShared, "", "");
}

void DesktopShareSheet::CopyToClipboard() {
    // This reason stands when there is no clipboard at all; a clipboard that refuses puts its own
    // in its place.
    std::string why = "there is no clipboard";
    if (_routes.clipboard != nullptr && _routes.clipboard->SetText(ClipboardText(_open->content), why)) {
        Close(ShareResult::Shared, kClipboardTarget, N_("Text and link copied"));
        return;
    }
    Close(ShareResult::Undetermined, kClipboardTarget,
          engine::Fill(engine::Tr("Could not copy: {reason}"), "reason", why));
}

void DesktopShareSheet::SavePicture() {
    const SystemClock systemClock;
    // The fallback clock lives on this function's stack, so the reference must not be kept beyond
    // it.
    const IClock& clock = _routes.clock != nullptr ? *_routes.clock : systemClock;
    try {
        const std::filesystem::path folder = _routes.picturesFolder ? _routes.picturesFolder() : FindPicturesFolder();
        const std::filesystem::path saved = SavePictureCopy(_open->content.file, folder, clock.Now());
        engine::Log::Info("Share picture saved to " + saved.string());
        // The folder and the file on lines of their own, so a long name never breaks mid-way.
        Close(ShareResult::Shared, kPicturesTarget,
              SavedNotice(saved.parent_path().string(), saved.filename().string()));
    } catch (const std::exception& error) {
        Close(ShareResult::Undetermined, kPicturesTarget,
              engine::Fill(engine::Tr("Could not save the picture: {reason}"), "reason", error.what()));
    }
}

void DesktopShareSheet::StartEmail() {
    std::vector<std::string> arguments = EmailArguments(_open->content);
    // RunProgram expects the program's path as the first argument, which EmailArguments leaves
    // out.
    arguments.insert(arguments.begin(), _emailProgram->string());
    // While busy, Choose and Cancel do nothing and Share turns new requests away, so _open still
    // holds this request when FinishEmail needs its content.
    _open->busy = true;
    if (_panel != nullptr) {
        _panel->ShowNotice(N_("Opening your e-mail program…"));
    }
    // xdg-email returns once the mail program has the message, which can take a while: wait off
    // the main thread and report back on it.
    std::weak_ptr<bool> alive = _alive;
    // The thread works on its own copy of the arguments and only passes `this` along; the pointer
    // is used once the posted task has checked the flag.
    std::thread([this, alive, arguments = std::move(arguments)] {
        ProgramRun run = RunProgram(arguments, false);
        engine::MainThread::Post([this, alive, run = std::move(run)] {
            // The lock fails once the sheet is gone, and the value covers the time while it is
            // being destroyed.
            if (const auto living = alive.lock(); living && *living) {
                FinishEmail(run);
            }
        });
    }).detach();
}

void DesktopShareSheet::FinishEmail(const ProgramRun& run) {
    if (!_open) {
        return;
    }
    _open->busy = false;
    if (run.started && run.exitStatus == 0) {
        Close(ShareResult::Shared, kEmailTarget, N_("Message handed to your e-mail program"));
        return;
    }
    // A program that never started also has exit status -1, so that case must be tested before the
    // negative status.
    const std::string why = !run.started         ? "xdg-email could not be started"
                            : run.exitStatus < 0 ? "xdg-email was stopped"
                                                 : "xdg-email ended with status " + std::to_string(run.exitStatus);
    engine::Log::Warning("Could not start an e-mail: " + why);
    // As when no browser opens a page: what the player wanted to send is put where they can paste
    // it, and they are told so, and where the picture is, in plain words.
    std::string notCopied = "there is no clipboard";
    // A successful copy here does not turn the result into Shared: the report stays undetermined
    // under the e-mail target, and only the notice changes.
    const bool copied =
        _routes.clipboard != nullptr && _routes.clipboard->SetText(ClipboardText(_open->content), notCopied);
    // An empty string makes NoEmailNotice leave out the picture line.
    const std::string picture = _open->content.file.empty()
                                    ? std::string()
                                    : AsThePlayerWritesIt(std::filesystem::absolute(_open->content.file));
    Close(ShareResult::Undetermined, kEmailTarget, NoEmailNotice(copied, notCopied, picture));
}

std::string DesktopShareSheet::SavedNotice(const std::string& folder, const std::string& file) {
    // The folder and the file on lines of their own, so a long name never breaks mid-way.
    return engine::Fill(engine::Fill(engine::Tr("Picture saved in {folder}:\n{file}"), "folder", folder), "file", file);
}

std::string DesktopShareSheet::NoEmailNotice(bool copied, const std::string& notCopied, const std::string& picture) {
    std::string notice =
        copied ? engine::Tr("No e-mail program took the message, so the text and link are copied to paste.")
               : engine::Fill(
                     engine::Tr("No e-mail program took the message, and the text could not be copied ({reason})."),
                     "reason", notCopied);
    if (!picture.empty()) {
        notice += "\n" + engine::Fill(engine::Tr("Picture: {file}"), "file", picture);
    }
    return notice;
}

void DesktopShareSheet::Close(ShareResult result, const std::string& target, const std::string& notice) {
    // Needs an open sheet. The request is moved out and the state cleared before any outside call,
    // so the completion can open a new sheet with Share without having it refused or wiped.
    OpenSheet sheet = std::move(*_open);
    _open.reset();
    _targets.clear();
    if (_panel != nullptr) {
        _panel->HideSheet();
        if (!notice.empty()) {
            _panel->ShowNotice(notice);
        }
    }
    // Only failures are logged as warnings; a cancelled sheet comes with no notice, and a success
    // is shown to the player alone.
    if (!notice.empty() && result == ShareResult::Undetermined) {
        engine::Log::Warning(notice);
    }
    // The completion runs last and from the local copy, since _open no longer holds it.
    if (sheet.onCompleted) {
        sheet.onCompleted(result, target);
    }
}

} // namespace platform
