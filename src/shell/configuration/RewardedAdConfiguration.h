#pragma once
// What every screen that offers a rewarded video says and plays.

#include <string>

#include "shell/SoundClip.h"

namespace zelvoria {

struct RewardedAdConfiguration {
    std::string failedToLoadAdMessage = "Check internet connection, Ad can not be loaded!";
    SoundClip rewardEarnedSound;
};

} // namespace zelvoria
