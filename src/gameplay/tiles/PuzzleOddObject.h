#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/Ref.h"

namespace zelvoria {

// The one tile of a board that differs. Tapped while the game is not locked, it plays a success
// sound, shows its marker for the marker's duration and reports the correct answer to the game
// manager, which locks the game: the click that follows the press of the same touch is ignored.
// After a miss the level screen reveals it for a moment, so the player sees what they missed.
class PuzzleOddObject : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> _imageMarker; // set on the template
    // Laid over the tile after a miss; may be empty. A pulse on it (ImageScaleAnimation) runs
    // while it shows.
    engine::Ref<engine::GameObject> _imageReveal;
    float _revealDuration = 1.0f; // seconds the reveal stays
    std::optional<std::string> _findOddSucceedSound;

    PuzzleOddObject() = default;
    PuzzleOddObject(const PuzzleOddObject&) = default;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    // A board's own marker animation, for sub-levels that ask for one.
    void UpdateImageMarkerGif(const std::string& newTexture, float scaleFactor);
    void ShowImageMarker();
    // Also cuts off the success sound if it is still playing.
    void HideImageMarker();
    void StopSound();
    // The marker's duration; 0 without a marker.
    [[nodiscard]] float GetAnimationDuration() const;
    // Shows the reveal, pulsing, and hides it again after `_revealDuration`; nothing without one.
    void ShowReveal();
    void HideReveal();
    [[nodiscard]] bool IsRevealShown() const;

private:
    void PerformSucceedOperations();
};

} // namespace zelvoria
