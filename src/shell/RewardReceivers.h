#pragma once
// The screens that ask for a rewarded video receive its reports through these. Each is implemented
// by exactly one screen class (and its low-aspect-ratio twin, which is of the same class), so the
// game manager hands a report on only when that screen is the one shown.

#include <string>

namespace zelvoria {

// GameOverMenuController
class IContiuneGameRewardReceiver {
public:
    virtual ~IContiuneGameRewardReceiver() = default;
    virtual void OnContiuneGameRewardEarned() = 0;
    virtual void OnContiuneGameRewardAdClosed() = 0;
    virtual void OnContiuneGameRewardAdFailed(const std::string& message) = 0;
};

// LevelCompletedMenu
class IExtraLifeRewardReceiver {
public:
    virtual ~IExtraLifeRewardReceiver() = default;
    virtual void OnExtraLifeRewardEarned() = 0;
    virtual void OnExtraLifeRewardAdClosed() = 0;
    virtual void OnExtraLifeRewardAdFailed(const std::string& message) = 0;
};

// StoreMenu
class IRemoveAdsFor24HoursRewardReceiver {
public:
    virtual ~IRemoveAdsFor24HoursRewardReceiver() = default;
    virtual void OnRemoveAdsFor24HoursRewardEarned() = 0;
    virtual void OnRemoveAdsFor24HoursRewardAdClosed() = 0;
    virtual void OnRemoveAdsFor24HoursRewardAdFailed(const std::string& message) = 0;
};

// ShortV2GameController, which passes them on to its hint panel
class IShowTargetToFindRewardReceiver {
public:
    virtual ~IShowTargetToFindRewardReceiver() = default;
    virtual void OnShowTargetToFindRewardEarned() = 0;
    virtual void OnShowTargetToFindRewardAdClosed() = 0;
    virtual void OnShowTargetToFindRewardAdFailed(const std::string& message) = 0;
};

} // namespace zelvoria
