#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/SoundClip.h"

namespace zelvoria {

class PuzzleNotOddObject;
class PuzzleOddObject;
class PuzzleLevel;

// The design-time settings of the whole game. Set by the scene from content/configuration.json;
// nothing writes to it while the game runs.
class GameConfiguration : public engine::Component {
public:
    std::string websiteUrl;
    std::string urlDescriptionForWebsiteUrl;
    std::string privacyPolicyUrl;
    std::string urlDescriptionForPolicyUrl = "Privacy Policy Web Page";
    std::string shareLevelUrl;
    std::string shareLevelSubject = "Zelvoria";
    std::string shareLevelText = "I love this game so much. Can you find the odd one?";
    std::string failedToLoadAdMessage = "Check internet connection, Ad can not be loaded!";
    SoundPlaylist mainBackgroundMusicPlaylist;
    SoundPlaylist gameBackgroundMusicPlaylist;
    std::vector<SoundClip> findOddSucceedSounds;
    std::vector<SoundClip> findOddFailedSounds;
    SoundClip oneLifeGoneSound;
    SoundClip timeSingleTickSound;
    SoundClip timeTickSound;
    SoundClip countDownSound;
    SoundClip timeIsUpSound;
    SoundClip nextLevelBeginsSound;
    SoundClip hearbeatSound;
    SoundClip gameOverSound;
    SoundClip snooringSound;
    SoundClip fireSound;
    SoundClip collisionSound;
    SoundClip allLevelsCompletedSound;
    SoundClip notEnoughDiamondSound;
    SoundClip notEnoughStarSound;
    SoundClip rewardEarnedSound;
    SoundClip buttonClickedSound;
    SoundClip buttonBackClickedSound;
    engine::Ref<PuzzleNotOddObject> puzzleNotOddObjectTemplate;
    engine::Ref<PuzzleOddObject> puzzleOddObjectTemplate;
    engine::Color darkModeOnMainBGColor{};
    engine::Color darkModeOffMainBGColor{};
    engine::Color darkModeOnGameBGColor{};
    engine::Color darkModeOnPuzzleObjectsGridColor{};
    engine::Color darkModeOffPuzzleObjectsGridColor{};
    bool applyBlinkEffectForTextTimeLeft = false;
    bool panelTimeBarVertical = false;
    engine::Color darkModeOffImageTimeBarBGColor{};
    engine::Color darkModeOnImageTimeBarBGColor{};
    engine::Color darkModeOffImageTimeBarFillColor{};
    engine::Color darkModeOnImageTimeBarFillColor{};
    bool useProgressInDangerColor = false;
    bool playCountDownMusic = false;
    float progressInDangerTime = 3.0f;
    engine::Color progressInDangerColor{};
    bool animatePuzzleObjectsOnBegin = false;
    float animatePuzzleObjectsOnBeginTransitionDuration = 0.2f;
    std::vector<engine::Ref<PuzzleLevel>> puzzleLevels;
    float maxTime = 15.0f;
    std::int32_t showTargetToFindDiamondPrice = 25;
    std::int32_t correctAnswerSequenceForStarReward = 10;
    std::int32_t starRewardForCorrectAnswerSequence = 1;
    std::int32_t continueLevelStarPrice = 1;
    bool dontPlacePuzzleOddObjectAtSameIndexAtNextGame = true;
    // The studio's pages on the two video services, opened from the about screen.
    std::string tiktokAccountUrl;
    std::string youtubeChannelUrl;
};

} // namespace zelvoria
