#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What the player did with the share sheet.
enum class ShareResult {
    Undetermined, // the sheet cannot tell, or the chosen target failed
    Shared,
    NotShared, // cancelled
};

// The enumerator's own name, as the log line spells it.
[[nodiscard]] std::string_view ShareResultName(ShareResult result);

// At most one file, and the words that go with it.
struct ShareContent {
    std::filesystem::path file; // empty: nothing attached
    std::string subject;
    std::string text;
    std::string url;
};

// `shareTarget` names where the player sent it ("clipboard", an app's id); empty when cancelled
// or unknown.
using ShareCompletion = std::function<void(ShareResult result, const std::string& shareTarget)>;

// The device's share sheet.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // Opens the sheet over the game. `onCompleted` runs once, on the main thread, after the sheet
    // has closed — or never, if the sheet never reports: there is no time-out.
    virtual void Share(const ShareContent& content, ShareCompletion onCompleted) = 0;
};

} // namespace platform
