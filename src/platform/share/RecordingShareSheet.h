#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/share/IShareSheet.h"

namespace platform {

// Remembers every request and answers only when a test says so: late, never, or with any outcome.
class RecordingShareSheet final : public IShareSheet {
public:
    struct Request {
        ShareContent content;
        ShareCompletion onCompleted;
        bool answered = false;
    };

    void Share(const ShareContent& content, ShareCompletion onCompleted) override;

    // Answers request `index` as a real sheet would: the report reaches the game on the main
    // thread, at the next frame's drain. False when there is no such request or it was answered.
    bool Answer(std::size_t index, ShareResult result, const std::string& shareTarget);
    // Answers the latest request.
    bool AnswerLast(ShareResult result, const std::string& shareTarget);

    [[nodiscard]] const std::vector<Request>& Requests() const { return _requests; }
    // Requests not answered yet.
    [[nodiscard]] std::size_t OpenCount() const;

private:
    std::vector<Request> _requests;
};

} // namespace platform
