#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "shell/SoundClip.h"

namespace engine {
class RectTransform;
}

namespace zelvoria {

class ShortV2GameController;

// The one place where score, diamonds and stars change during play. The new values are stored at
// once; the counters of the level screen then catch up: a "+N" badge where the tile was found, the
// score counting up point by point, diamonds flying to their counter one by one, and spent
// diamonds counting down. The end of an earning is reported to the game manager, which passes it
// to the level screen.
class ScoreManager : public engine::Component {
public:
    SoundClip _earnedDiamondSound;
    SoundClip _earnedScoreSound;
    SoundClip _decrementDiamondSound;
    SoundClip _earnedStarSound;
    SoundClip _decrementStarSound;
    engine::Ref<engine::GameObject> _animatedDiamondTemplate;
    engine::Ease easeType = engine::Ease::Unset;
    float spread = 0;
    float minAnimDuration = 0.5f;
    float maxAnimDuration = 0.5f;
    float animDelay = 0;
    float startAnimAt = 0;
    float scoreAnimDelayDuration = 0.5f;
    float scoreAnimDuration = 0.5f;
    float looseDiamondAnimDelayDuration = 0.5f;
    float looseDiamondAnimDuration = 0.5f;
    // Whether the end of an earning waits out the last diamond's sound after it lands. A scene
    // that wants no pause between boards turns it off: the next board then grows in while the
    // sound of the last landing plays.
    bool waitForLastDiamondSound = true;

    std::int32_t lastScore = 0;
    std::int32_t lastDiamond = 0;
    std::int32_t lastStar = 0;
    std::int32_t completedScoreCounter = 0;
    float animateScorePeriod = 0;
    std::int32_t completedLooseDiamondCounter = 0;
    float animateLooseDiamondPeriod = 0;
    std::vector<engine::Ref<engine::GameObject>> earnedDiamondsList;

    inline static ScoreManager* instance = nullptr;

    ScoreManager() = default;
    ScoreManager(const ScoreManager&) = default;
    ~ScoreManager() override;

    // Creation hook: the single score manager; a second copy destroys its object.
    void Awake() override;
    void OnDestroy() override;

    // The level screen registers itself each time it is shown.
    static void SetGameUI(ShortV2GameController* shortV2GameController);
    void SetShortV2GameController(ShortV2GameController* shortV2GameController);
    [[nodiscard]] ShortV2GameController* GetShortV2GameController() const;

    // Credits a correct answer shown at `transform`; needs at least 1 point and 1 diamond.
    static void incrementScore(engine::RectTransform* transform, std::int32_t incrementScoreValue,
                               std::int32_t incrementDiamondValue, std::int32_t incrementStarValue);
    void earnScore(engine::RectTransform* transform, std::int32_t earnedScoreValue, std::int32_t earnedDiamondValue,
                   std::int32_t earnedStarValue);
    // Spending never goes below 0.
    static void decrementDiamond(std::int32_t decrementDiamondValue);
    void looseDiamond(std::int32_t decrementDiamondValue);
    static void decrementStar(std::int32_t decrementStarValue);
    void looseStar(std::int32_t decrementStarValue);

    // The steps of the animations, run as delayed calls and tween completions.
    void AnimateScoreCaller();
    void AnimateScore();
    void AnimateDiamondCaller();
    void AnimateDiamond(engine::Vector3 position, std::int32_t earnedScoreValue, std::int32_t earnedDiamondValue);
    void LooseDiamondOneByOne();
    void EndOfIncrementScoreAnimation();

private:
    void OnDiamondArrived(engine::GameObject* diamond);

    engine::Ref<ShortV2GameController> _shortV2GameController;
    std::int32_t _earnedScoreValue = 0;
    std::int32_t _earnedDiamondValue = 0;
    std::int32_t _earnedStarValue = 0;
    std::int32_t _arrivedDiamondCounter = 0;
    bool _isDuplicate = false;
};

} // namespace zelvoria
