#pragma once
// Which screen a rewarded video's reports are for. The game manager hands a report on only while
// that screen (or its low-aspect-ratio twin, of the same class) is the one shown.

#include <string>

namespace zelvoria::rules {

enum class RewardedVideo { ContinueLevel, ExtraLife, RemoveAdsFor24Hours, ShowTargetToFind };

struct RewardRoute {
    const char* receivingScreenClass;
    const char* earnedToast; // the note shown over whatever screen is up when the reward is earned

    // The log line of a report dropped because another screen is shown.
    [[nodiscard]] std::string NotReceivingLine() const;
};

[[nodiscard]] const RewardRoute& RouteOf(RewardedVideo video);

} // namespace zelvoria::rules
