/*
 * Keeps share requests in the order they came and settles each at most once by index; settled
 * entries stay in the list, so an index keeps its meaning. Outcomes go through the main-thread
 * queue instead of straight to the callback.
 */
#include "platform/share/RecordingShareSheet.h"

#include <algorithm>

#include "engine/MainThread.h"

namespace platform {

void RecordingShareSheet::Share(const ShareContent& content, ShareCompletion onCompleted) {
    _requests.push_back({content, std::move(onCompleted), false});
}

bool RecordingShareSheet::Answer(std::size_t index, ShareResult result, const std::string& shareTarget) {
    if (index >= _requests.size() || _requests[index].answered) {
        return false;
    }
    Request& request = _requests[index];
    request.answered = true;
    // The task holds its own copy of the callback, so a later Share that reallocates the vector
    // cannot disturb it.
    engine::MainThread::Post([report = request.onCompleted, result, shareTarget] {
        if (report) {
            report(result, shareTarget);
        }
    });
    return true;
}

bool RecordingShareSheet::AnswerLast(ShareResult result, const std::string& shareTarget) {
    return !_requests.empty() && Answer(_requests.size() - 1, result, shareTarget);
}

std::size_t RecordingShareSheet::OpenCount() const {
    return static_cast<std::size_t>(
        std::count_if(_requests.begin(), _requests.end(), [](const Request& r) { return !r.answered; }));
}

} // namespace platform
