/*
 * Turns a tap on a wrong tile into its failure sequence. Both pointer events lead into one method,
 * which starts the sound and the marker, schedules the swap to the one-life-gone animation and
 * tells the game manager. The marker's look and length come from the TileMarker helpers, and the
 * sound kept at the start is what StopSound later cuts off.
 */
#include "gameplay/tiles/PuzzleNotOddObject.h"

#include "audio/AudioManager.h"
#include "effects/ImageAnimatedGif.h"
#include "gameplay/tiles/TileMarker.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/LevelBoardConfiguration.h"

namespace zelvoria {

void PuzzleNotOddObject::OnPointerDown(const engine::PointerEventData&) { PerformFailedOperations(); }

void PuzzleNotOddObject::OnPointerClick(const engine::PointerEventData&) { PerformFailedOperations(); }

// The lock is tested on entry only. The press locks the game through the manager, so the click of
// the same touch returns here and no second life is charged.
void PuzzleNotOddObject::PerformFailedOperations() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    // Kept so that StopSound can stop this very sound later; until the first counted tap the field
    // is empty and StopSound does nothing.
    _findOddFailedSound = manager->PlayFindOddFailedSound();
    ShowImageMarker();
    // Scheduled for tiles without a one-life-gone animation too, because the same step ends the
    // failure sound. Without a marker the delay is 0.
    Invoke(&PuzzleNotOddObject::ShowOneLifeGoneAnimation, GetImageMarkerAnimationDuration());
    manager->OnWrongAnswerPressed();
}

void PuzzleNotOddObject::UpdateImageMarkerGif(const std::string& newTexture, float scaleFactor) {
    UpdateTileMarkerGif(_imageMarker.get(), newTexture, scaleFactor);
}

void PuzzleNotOddObject::ShowImageMarker() { ShowTileMarker(_imageMarker.get()); }

void PuzzleNotOddObject::HideImageMarker() {
    if (engine::GameObject* marker = _imageMarker.get()) {
        marker->SetActive(false);
    }
}

void PuzzleNotOddObject::StopSound() {
    if (_findOddFailedSound) {
        AudioManager::Stop(*_findOddFailedSound);
    }
}

float PuzzleNotOddObject::GetImageMarkerAnimationDuration() const { return GetTileMarkerDuration(_imageMarker.get()); }

// The marker is hidden only when there is an animation to take its place; otherwise it stays on
// the tile and just the sound ends.
void PuzzleNotOddObject::ShowOneLifeGoneAnimation() {
    if (engine::GameObject* animation = _oneLifeGoneAnimation.get()) {
        HideImageMarker();
        if (const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(_gameConfiguration);
            configuration != nullptr && !configuration->oneLifeGoneSound.empty()) {
            AudioManager::Play(configuration->oneLifeGoneSound);
        }
        if (auto* gif = animation->GetComponent<ImageAnimatedGif>()) {
            gif->StartAnimation();
        }
        animation->SetActive(true);
    }
    StopSound();
}

void PuzzleNotOddObject::HideOneLifeGoneAnimation() {
    if (engine::GameObject* animation = _oneLifeGoneAnimation.get()) {
        animation->SetActive(false);
    }
}

float PuzzleNotOddObject::GetOneLifeGoneAnimationDuration() const {
    const engine::GameObject* animation = _oneLifeGoneAnimation.get();
    if (animation == nullptr) {
        return 0.0f;
    }
    const auto* gif = animation->GetComponent<ImageAnimatedGif>();
    return gif != nullptr ? gif->GetAnimationDuration() : 0.0f;
}

// The two parts run one after the other, so their lengths add up: a 0.5 s marker and a 1.2 s
// animation give 1.7 s, and a tile without the animation gives 0.5 s.
float PuzzleNotOddObject::GetAnimationDuration() const {
    return GetImageMarkerAnimationDuration() + GetOneLifeGoneAnimationDuration();
}

} // namespace zelvoria
