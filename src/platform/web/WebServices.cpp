#include "platform/web/WebServices.h"

#include "engine/Log.h"
#include "platform/web/BrowserCalls.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::web {
namespace {

// The one share under way: the page answers it through zelvoria_web_share_finished.
ShareCompletion& PendingShare() {
    static ShareCompletion pending;
    return pending;
}

} // namespace

void WebShareSheet::Share(const ShareContent& content, ShareCompletion onCompleted) {
    std::vector<unsigned char> picture;
    if (!content.file.empty()) {
        std::ifstream in(content.file, std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (picture.empty()) {
            engine::Log::Warning("The shared picture " + content.file.string() + " cannot be read: shared without it");
        }
    }
    if (PendingShare()) {
        // A browser shows one share sheet at a time; the earlier one is answered as unknown.
        std::exchange(PendingShare(), nullptr)(ShareResult::Undetermined, "");
    }
    PendingShare() = std::move(onCompleted);
    zelvoria_web_share(picture.data(), static_cast<int>(picture.size()), "zelvoria.png", content.subject.c_str(),
                       content.text.c_str(), content.url.c_str());
}

bool WebSystemBrowser::OpenUrl(const std::string& url, OpenUrlReport report) {
    const std::string address = NormaliseWebAddress(url);
    if (address.empty()) {
        if (report) {
            report(BrowserOutcome::Refused, url);
        }
        return false;
    }
    zelvoria_web_open(address.c_str());
    if (report) {
        // With noopener the page gets no handle on the new one, so there is nothing more to hear.
        report(BrowserOutcome::Opened, address);
    }
    return true;
}

bool WebClipboard::SetText(const std::string& text, std::string& why) {
    if (zelvoria_web_copy_text(text.c_str()) == 0) {
        why = "this browser gives the page no clipboard";
        return false;
    }
    return true;
}

} // namespace platform::web

extern "C" void zelvoria_web_share_finished(int result, const char* target) {
    platform::ShareCompletion completion = std::exchange(platform::web::PendingShare(), nullptr);
    if (!completion) {
        return;
    }
    const platform::ShareResult outcome = result == 1   ? platform::ShareResult::Shared
                                          : result == 2 ? platform::ShareResult::NotShared
                                                        : platform::ShareResult::Undetermined;
    completion(outcome, target != nullptr ? target : "");
}
