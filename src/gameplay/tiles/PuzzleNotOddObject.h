#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/Ref.h"

namespace zelvoria {

class GameConfiguration;

// Every tile of a board but the odd one. Tapped while the game is not locked, it plays a failure
// sound, shows its marker and, when the marker is over, its own one-life-gone animation if it has
// one; the wrong answer goes to the game manager, which locks the game.
class PuzzleNotOddObject : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerClickHandler {
public:
    engine::Ref<GameConfiguration> _gameConfiguration;     // set on the template
    engine::Ref<engine::GameObject> _imageMarker;          // set on the template
    engine::Ref<engine::GameObject> _oneLifeGoneAnimation; // may be empty
    std::optional<std::string> _findOddFailedSound;

    PuzzleNotOddObject() = default;
    PuzzleNotOddObject(const PuzzleNotOddObject&) = default;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    void UpdateImageMarkerGif(const std::string& newTexture, float scaleFactor);
    [[nodiscard]] bool IsOneLifeGoneAnimationIncluded() const { return _oneLifeGoneAnimation != nullptr; }
    void ShowImageMarker();
    void HideImageMarker();
    void StopSound();
    [[nodiscard]] float GetImageMarkerAnimationDuration() const;
    // Replaces the marker with the one-life-gone animation (when the tile has one) and cuts off the
    // failure sound.
    void ShowOneLifeGoneAnimation();
    void HideOneLifeGoneAnimation();
    [[nodiscard]] float GetOneLifeGoneAnimationDuration() const;
    // Marker plus one-life-gone animation: how long the tile shows the loss.
    [[nodiscard]] float GetAnimationDuration() const;

private:
    void PerformFailedOperations();
};

} // namespace zelvoria
