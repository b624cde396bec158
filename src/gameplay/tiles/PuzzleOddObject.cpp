/*
 * Handles a tap on the right tile and, separately, the timed reveal of that tile. A tap starts the
 * sound and the marker, schedules their end and reports the answer; the reveal has its own object
 * and its own delayed hide, so neither disturbs the other. Both are shown through ShowTileMarker.
 */
#include "gameplay/tiles/PuzzleOddObject.h"

#include "audio/AudioManager.h"
#include "effects/ImageScaleAnimation.h"
#include "engine/RectTransform.h"
#include "gameplay/tiles/TileMarker.h"
#include "shell/GameManager.h"

namespace zelvoria {

void PuzzleOddObject::OnPointerDown(const engine::PointerEventData&) { PerformSucceedOperations(); }

void PuzzleOddObject::OnPointerClick(const engine::PointerEventData&) { PerformSucceedOperations(); }

void PuzzleOddObject::PerformSucceedOperations() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    _findOddSucceedSound = manager->PlayFindOddSucceedSound();
    ShowImageMarker();
    // The same delayed call hides the marker and stops the sound, so a 2 s sound over a 0.8 s
    // marker ends at 0.8 s.
    Invoke(&PuzzleOddObject::HideImageMarker, GetAnimationDuration());
    manager->OnCorrectAnswerPressed();
}

void PuzzleOddObject::UpdateImageMarkerGif(const std::string& newTexture, float scaleFactor) {
    UpdateTileMarkerGif(_imageMarker.get(), newTexture, scaleFactor);
}

void PuzzleOddObject::ShowImageMarker() { ShowTileMarker(_imageMarker.get()); }

void PuzzleOddObject::HideImageMarker() {
    if (engine::GameObject* marker = _imageMarker.get()) {
        marker->SetActive(false);
    }
    StopSound();
}

void PuzzleOddObject::StopSound() {
    if (_findOddSucceedSound) {
        AudioManager::Stop(*_findOddSucceedSound);
    }
}

float PuzzleOddObject::GetAnimationDuration() const { return GetTileMarkerDuration(_imageMarker.get()); }

void PuzzleOddObject::ShowReveal() {
    engine::GameObject* reveal = _imageReveal.get();
    if (reveal == nullptr) {
        return;
    }
    ShowTileMarker(reveal);
    // Drops the hide left from an earlier showing. With a 1 s reveal shown at 0 s and again at 0.6
    // s, it goes at 1.6 s instead of being cut off at 1 s.
    CancelInvoke(&PuzzleOddObject::HideReveal);
    Invoke(&PuzzleOddObject::HideReveal, _revealDuration);
}

void PuzzleOddObject::HideReveal() {
    engine::GameObject* reveal = _imageReveal.get();
    if (reveal == nullptr) {
        return;
    }
    // When called before the time is up, this removes the pending hide, which could otherwise end
    // a later showing too soon.
    CancelInvoke(&PuzzleOddObject::HideReveal);
    // The scale is put back only while the reveal is showing; one that is already hidden keeps the
    // scale it has.
    if (auto* pulse = reveal->GetComponent<ImageScaleAnimation>(); pulse != nullptr && reveal->activeSelf()) {
        // Stopped where it is, then put back to its own size for the next showing.
        pulse->StopScale();
        reveal->transform()->localScale = pulse->GetOriginalScale();
    }
    reveal->SetActive(false);
}

bool PuzzleOddObject::IsRevealShown() const {
    const engine::GameObject* reveal = _imageReveal.get();
    return reveal != nullptr && reveal->activeSelf();
}

} // namespace zelvoria
