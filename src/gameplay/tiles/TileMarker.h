#pragma once
// The marker laid over a tile when it is answered. It carries either a pulse (ImageScaleAnimation)
// or a sprite-sheet animation (ImageAnimatedGif); the pulse wins when it has both.

#include <string>

namespace engine {
class GameObject;
}

namespace zelvoria {

// Restarts the marker's animation from the start and makes the marker visible; nothing without a
// marker.
void ShowTileMarker(engine::GameObject* marker);
// Seconds one run of the marker's animation lasts; 0 without a marker or an animation on it.
[[nodiscard]] float GetTileMarkerDuration(const engine::GameObject* marker);
// Gives a sprite-sheet marker other frames; a pulse-only marker is left as it is.
void UpdateTileMarkerGif(engine::GameObject* marker, const std::string& newTexture, float scaleFactor);

} // namespace zelvoria
