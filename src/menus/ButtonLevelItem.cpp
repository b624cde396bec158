/*
 * Fills a level button from its PuzzleLevel and answers taps on it. UpdateButton records the index
 * and the locked state, which the handlers rely on, so it has to run before the button is used. An
 * open level stores its index and starts a new game; a locked one shakes and plays its sound.
 */
#include "menus/ButtonLevelItem.h"

#include <cmath>
#include <numbers>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "gameplay/level/PuzzleLevel.h"
#include "menus/MenuSounds.h"
#include "menus/NewGame.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {
// A quick "no": three swings to either side that die away, about its centre, so the page's grid
// keeps the button where it is.
constexpr float kShakeSeconds = 0.45f;
constexpr float kShakeSwings = 3;
// Upper bound of the tilt; the fading keeps even the first swing below it.
constexpr float kShakeDegrees = 9;
} // namespace

void ButtonLevelItem::UpdateButton(PuzzleLevel& level, std::int32_t levelIndex) {
    _levelIndex = levelIndex;
    _locked = !level.IsLevelUnlocked();
    if (_locked) {
        if (engine::GameObject* lock = _lockContainer.get()) {
            lock->SetActive(true);
        }
        if (auto* button = GetComponent<engine::Button>()) {
            button->SetEnabled(false);
        }
    } else if (engine::GameObject* lock = _lockContainer.get()) {
        lock->SetActive(false);
    }
    if (engine::GameObject* badge = _newContainer.get()) {
        badge->SetActive(level.newLevel);
    }
    if (engine::Text* label = _textLevel.get()) {
        label->text = level.puzzleLevelName;
        label->color = level.puzzleLevelTextColor;
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = level.puzzleLevelColor;
        // The picture is delivered through a callback, and the button may be gone by then. The
        // callback therefore holds a reference to the image and checks it before setting the
        // sprite.
        level.RequestLevelSprite([shown = engine::Ref<engine::Image>(image)](const engine::SpritePtr& picture) {
            if (engine::Image* target = shown.get()) {
                target->sprite = picture;
            }
        });
    }
}

void ButtonLevelItem::OnButtonClicked() {
    engine::Log::Info("Level Clicked : " + std::to_string(_levelIndex));
    GameManager* manager = GameManager::instance;
    PlayClickSound(manager != nullptr ? manager->GetGameConfiguration() : nullptr);
    // Stored before StartNewGame, which is not told the level.
    GameDataManager::SetLevelIndex(_levelIndex);
    StartNewGame(gameConfiguration);
}

// Receives taps on open levels too and leaves those to OnButtonClicked.
void ButtonLevelItem::OnPointerClick(const engine::PointerEventData&) {
    if (!_locked) {
        return;
    }
    ShakeLocked();
    PlaySoundIfSet(_lockedLevelSound);
}

void ButtonLevelItem::ShakeLocked() {
    engine::RectTransform* shaken = transform();
    // A tap during a shake ends the running tween and straightens the button first. Otherwise two
    // tweens would write the same rotation, and the tilt reached so far would remain until the new
    // one's first step.
    _shake.Kill();
    shaken->localRotation = 0;
    // The tween only carries progress from 0 to 1; the setter turns it into an angle. Linear
    // easing keeps the swings evenly spaced, 0.45 s / 3 = 0.15 s each.
    _shake = engine::Tweens::To([] { return 0.0f; },
                                [shaken](float progress) {
                                    const float swing =
                                        std::sin(progress * kShakeSwings * 2 * std::numbers::pi_v<float>);
                                    // The factor (1 - progress) makes the swings die away: at
                                    // progress 1/12 the sine is 1 and the angle 9 * 11/12 = 8.25
                                    // degrees, at 1/4 the sine is -1 and the angle -6.75, and at 1
                                    // it is 0.
                                    shaken->localRotation = kShakeDegrees * swing * (1 - progress);
                                },
                                1.0f, kShakeSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(shaken)
                 .OnComplete([shaken] { shaken->localRotation = 0; });
}

} // namespace zelvoria
