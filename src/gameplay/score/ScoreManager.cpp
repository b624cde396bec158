/*
 * Books earned and spent points, diamonds and stars, then lets the labels catch up. The stored
 * totals change at once; the animation only replays the change from the values remembered just
 * before it. An earning runs as a chain: earnScore, an optional star wait, the score count-up, the
 * flight of the diamonds, and EndOfIncrementScoreAnimation, which sets the labels to the stored
 * totals and notifies the GameManager. A diamond loss has its own, shorter chain that counts the
 * label down. The static functions forward to the single instance and do nothing while there is
 * none.
 */
#include "gameplay/score/ScoreManager.h"

#include "engine/Translation.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "data/Counts.h"
#include "data/GameDataManager.h"
#include "data/HighScoreTable.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "shell/GameManager.h"

namespace zelvoria {

ShortV2GameController* ScoreManager::GetShortV2GameController() const { return _shortV2GameController.get(); }

namespace {

void PlayIfSet(const SoundClip& sound) {
    if (!sound.empty()) {
        AudioManager::Play(sound);
    }
}

// An unset sound counts as zero seconds, so waits built on it shrink to their other parts.
float LengthIfSet(const SoundClip& sound) { return sound.empty() ? 0.0f : AudioManager::GetLength(sound); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

void SetNumber(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* text = label.get()) {
        text->text = std::to_string(value);
    }
}

} // namespace

ScoreManager::~ScoreManager() = default;

void ScoreManager::Awake() {
    // A second copy marks itself and leaves before touching the screen; the first one stays in
    // charge.
    if (instance != nullptr && instance != this) {
        _isDuplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        SetShown(screen->earnedItemsHolder, false);
    }
}

void ScoreManager::OnDestroy() {
    // The check matters for a duplicate: its destruction must not clear the pointer to the manager
    // still in use.
    if (instance == this) {
        instance = nullptr;
    }
}

void ScoreManager::SetGameUI(ShortV2GameController* shortV2GameController) {
    if (instance != nullptr) {
        instance->SetShortV2GameController(shortV2GameController);
    }
}

void ScoreManager::SetShortV2GameController(ShortV2GameController* shortV2GameController) {
    _shortV2GameController = shortV2GameController;
}

void ScoreManager::incrementScore(engine::RectTransform* transform, std::int32_t incrementScoreValue,
                                  std::int32_t incrementDiamondValue, std::int32_t incrementStarValue) {
    if (instance != nullptr) {
        instance->earnScore(transform, incrementScoreValue, incrementDiamondValue, incrementStarValue);
    }
}

void ScoreManager::earnScore(engine::RectTransform* transform, std::int32_t earnedScoreValue,
                             std::int32_t earnedDiamondValue, std::int32_t earnedStarValue) {
    // Read before the total is changed, because AnimateScore counts up from here. lastDiamond and
    // lastStar are likewise read ahead of their writes.
    lastScore = GameDataManager::GetScore();
    GameDataManager::SetScore(AddToCount(lastScore, earnedScoreValue));
    HighScoreTable::OnScoreChanged(GameDataManager::GetScore(), GameDataManager::GetLevelIndex());
    lastDiamond = GameDataManager::GetDiamond();
    GameDataManager::SetDiamond(AddToCount(lastDiamond, earnedDiamondValue));

    ShortV2GameController* screen = _shortV2GameController.get();
    if (screen != nullptr) {
        SetShown(screen->earnedItemsHolder, true);
        SetShown(screen->earnedScoreHolder, true);
        SetShown(screen->earnedDiamondHolder, true);
        // Moves the earned-items display to the place the points came from; with no transform it
        // stays where it was.
        if (engine::GameObject* holder = screen->earnedItemsHolder.get(); holder != nullptr && transform != nullptr) {
            holder->transform()->SetPosition(transform->position());
        }
        if (engine::Text* text = screen->earnedScoreText.get()) {
            text->text = "+" + std::to_string(earnedScoreValue);
        }
        if (engine::Text* text = screen->earnedDiamondText.get()) {
            text->text = "+" + std::to_string(earnedDiamondValue);
        }
    }
    // Kept in fields because the later steps are started by Invoke, which passes them no
    // arguments.
    _earnedScoreValue = earnedScoreValue;
    _earnedDiamondValue = earnedDiamondValue;
    _earnedStarValue = earnedStarValue;

    float delay = scoreAnimDelayDuration;
    if (earnedStarValue > 0) {
        PlayIfSet(_earnedStarSound);
        if (GameManager* manager = GameManager::instance) {
            manager->ShowToast(
                engine::Fill(engine::TrPlural("You earned a star!", "You earned {count} stars!", earnedStarValue),
                             "count", std::to_string(earnedStarValue)));
        }
        lastStar = GameDataManager::GetStar();
        GameDataManager::SetStar(AddToCount(lastStar, earnedStarValue));
        float starAnimation = 0;
        if (screen != nullptr) {
            SetNumber(screen->textStar, GameDataManager::GetStar());
            if (const ImageAnimatedGif* star = screen->imageStar.get()) {
                starAnimation = star->GetAnimationDuration();
            }
        }
        // The score waits for the longer of the star's animation and its sound, then for the usual
        // delay: 1.2 s and 0.8 s with a delay of 0.5 s give 1.7 s.
        delay = std::max(starAnimation, LengthIfSet(_earnedStarSound)) + scoreAnimDelayDuration;
    }
    Invoke(&ScoreManager::AnimateScoreCaller, delay);
}

void ScoreManager::AnimateScoreCaller() {
    PlayIfSet(_earnedScoreSound);
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        SetShown(screen->earnedScoreHolder, false);
    }
    completedScoreCounter = 0;
    // Spreads the duration over the points: 50 points in 2 s make a step of 0.04 s. The floor of 1
    // avoids dividing by zero when no points were earned; one step then runs after the whole
    // duration.
    animateScorePeriod = scoreAnimDuration / static_cast<float>(std::max(_earnedScoreValue, 1));
    // Steps keep the count-up to its time when its points come faster than frames: several may
    // pass in one frame, and the counter shows where the count has got to.
    InvokeStep(&ScoreManager::AnimateScore, animateScorePeriod);
}

void ScoreManager::AnimateScore() {
    ++completedScoreCounter;
    ShortV2GameController* screen = _shortV2GameController.get();
    if (screen != nullptr) {
        SetNumber(screen->textScore, AddToCount(lastScore, completedScoreCounter));
    }
    // Compared after the increment, so 3 points take exactly 3 steps, and zero points end on the
    // first.
    if (completedScoreCounter < _earnedScoreValue) {
        InvokeStep(&ScoreManager::AnimateScore, animateScorePeriod);
        return;
    }
    // The stored total has the last word. It also corrects the step just shown when no points were
    // earned, since the counter is already 1 by then.
    if (screen != nullptr) {
        SetNumber(screen->textScore, GameDataManager::GetScore());
    }
    AnimateDiamondCaller();
}

void ScoreManager::AnimateDiamondCaller() {
    engine::Vector3 position;
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        // The flight starts at the earned-diamond picture, whose position is read before its
        // holder is hidden.
        if (const engine::Image* image = screen->earnedDiamondImage.get()) {
            position = image->transform()->position();
        }
        SetShown(screen->earnedDiamondHolder, false);
    }
    if (_earnedDiamondValue <= 0) {
        // No diamond would ever arrive to end the earning: it ends now.
        EndOfIncrementScoreAnimation();
        return;
    }
    AnimateDiamond(position, 0, _earnedDiamondValue);
}

void ScoreManager::AnimateDiamond(engine::Vector3 position, std::int32_t, std::int32_t earnedDiamondValue) {
    if (earnedDiamondValue <= 0) {
        return;
    }
    // The expected and arrived counts must be set before the loop: without a template
    // OnDiamondArrived runs inside it and compares the two.
    _earnedDiamondValue = earnedDiamondValue;
    _arrivedDiamondCounter = 0;
    // With no landing object the target stays at the starting point, so the diamonds still arrive
    // and are counted.
    engine::Vector3 target = position;
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        if (const engine::GameObject* landing = screen->scoreManagerTargetDiamond.get()) {
            target = landing->transform()->position();
        }
    }
    const engine::GameObject* diamondTemplate = _animatedDiamondTemplate.get();
    for (std::int32_t i = 0; i < earnedDiamondValue; ++i) {
        if (diamondTemplate == nullptr) {
            // Without a diamond to fly, each one arrives at once.
            OnDiamondArrived(nullptr);
            continue;
        }
        engine::GameObject* diamond = engine::Instantiate(diamondTemplate, gameObject());
        // Remembered so that the end of the earning can destroy it; until then a landed diamond is
        // only hidden.
        earnedDiamondsList.emplace_back(diamond);
        diamond->SetActive(true);
        const float x = engine::Random::Range(-spread, spread);
        diamond->transform()->SetPosition(position + engine::Vector3(x, 0, 0));
        const float flight = engine::Random::Range(minAnimDuration, maxAnimDuration);
        // Diamonds set off one after another: with a start of 0.2 s and a gap of 0.1 s, the fourth
        // (i = 3) leaves after 0.5 s. Flight times are random, so they may land in another order,
        // which is why arrivals are counted and not indexed.
        const float delay = startAnimAt + static_cast<float>(i) * animDelay;
        // Shares the delay and flight time of the move below, so the diamond reaches half size as
        // it lands.
        engine::Tweens::Scale(diamond->transform(), engine::Vector3(0.5f, 0.5f, 1), flight).SetDelay(delay);
        engine::Ref<engine::GameObject> flying(diamond);
        engine::Tweens::Move(diamond->transform(), target, flight)
            .SetDelay(delay)
            .SetEase(easeType)
            .OnComplete([this, flying] { OnDiamondArrived(flying.get()); });
    }
}

void ScoreManager::OnDiamondArrived(engine::GameObject* diamond) {
    PlayIfSet(_earnedDiamondSound);
    if (diamond != nullptr) {
        diamond->SetActive(false);
    }
    ++_arrivedDiamondCounter;
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        SetNumber(screen->textDiamond, AddToCount(lastDiamond, _arrivedDiamondCounter));
    }
    // Equality holds for just one arrival of an earning, so the end is scheduled once.
    if (_arrivedDiamondCounter == _earnedDiamondValue) {
        // Even without the wait, the end comes on the next frame: never inside the landing
        // tween's own completion, whose diamond it destroys.
        Invoke(&ScoreManager::EndOfIncrementScoreAnimation,
               waitForLastDiamondSound ? LengthIfSet(_earnedDiamondSound) : 0.0f);
    }
}

void ScoreManager::EndOfIncrementScoreAnimation() {
    for (const engine::Ref<engine::GameObject>& diamond : earnedDiamondsList) {
        if (engine::GameObject* object = diamond.get()) {
            engine::DestroyImmediate(object);
        }
    }
    // Emptied along with the objects, so the next earning starts with no old diamonds in the list.
    earnedDiamondsList.clear();
    if (ShortV2GameController* screen = _shortV2GameController.get()) {
        SetShown(screen->earnedItemsHolder, false);
        SetNumber(screen->textScore, GameDataManager::GetScore());
        SetNumber(screen->textDiamond, GameDataManager::GetDiamond());
        SetNumber(screen->textStar, GameDataManager::GetStar());
    }
    // Notified last, when the diamonds are gone and the labels already show the stored totals.
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->OnIncrementScoreAnimationEnds();
    }
}

void ScoreManager::decrementDiamond(std::int32_t decrementDiamondValue) {
    if (instance != nullptr) {
        instance->looseDiamond(decrementDiamondValue);
    }
}

void ScoreManager::looseDiamond(std::int32_t decrementDiamondValue) {
    // Besides ignoring an empty loss, this keeps the division below from meeting zero.
    if (decrementDiamondValue <= 0) {
        return;
    }
    PlayIfSet(_decrementDiamondSound);
    lastDiamond = GameDataManager::GetDiamond();
    completedLooseDiamondCounter = 0;
    animateLooseDiamondPeriod = looseDiamondAnimDuration / static_cast<float>(decrementDiamondValue);
    // The total is reduced before the countdown starts, because LooseDiamondOneByOne uses the
    // stored value as its floor.
    GameDataManager::SetDiamond(AddToCount(lastDiamond, -std::int64_t{decrementDiamondValue}));
    // A new loss replaces a countdown still running; lastDiamond already starts from the total the
    // earlier loss left.
    CancelInvoke(&ScoreManager::LooseDiamondOneByOne);
    Invoke(&ScoreManager::LooseDiamondOneByOne, looseDiamondAnimDelayDuration + animateLooseDiamondPeriod);
}

void ScoreManager::LooseDiamondOneByOne() {
    ++completedLooseDiamondCounter;
    // Read anew on each step, so diamonds earned meanwhile raise the floor and end the countdown
    // sooner. Going from 10 to 6, the label shows 9, 8 and 7, and the fourth step writes the
    // stored 6 and stops.
    const std::int32_t stored = GameDataManager::GetDiamond();
    const std::int32_t shown = lastDiamond - completedLooseDiamondCounter;
    ShortV2GameController* screen = _shortV2GameController.get();
    // With nothing owned there is nothing to count down: the counter stops at the stored value.
    if (shown <= stored) {
        if (screen != nullptr) {
            SetNumber(screen->textDiamond, stored);
        }
        return;
    }
    if (screen != nullptr) {
        SetNumber(screen->textDiamond, shown);
    }
    Invoke(&ScoreManager::LooseDiamondOneByOne, animateLooseDiamondPeriod);
}

void ScoreManager::decrementStar(std::int32_t decrementStarValue) {
    if (instance != nullptr) {
        instance->looseStar(decrementStarValue);
    }
}

void ScoreManager::looseStar(std::int32_t decrementStarValue) {
    PlayIfSet(_decrementStarSound);
    // Widened before the sign is turned, as the lowest 32-bit value has no positive counterpart in
    // 32 bits. No label is written here: the star label follows at the next earning.
    GameDataManager::SetStar(AddToCount(GameDataManager::GetStar(), -std::int64_t{decrementStarValue}));
}

} // namespace zelvoria
