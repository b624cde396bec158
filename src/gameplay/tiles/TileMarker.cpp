/*
 * Plays, times and re-skins the marker of a tile, whichever animation component it carries.
 * Showing and timing look for the components in the same order, so the length reported belongs to
 * the animation that runs.
 */
#include "gameplay/tiles/TileMarker.h"

#include "effects/ImageAnimatedGif.h"
#include "effects/ImageScaleAnimation.h"
#include "engine/GameObject.h"

namespace zelvoria {

void ShowTileMarker(engine::GameObject* marker) {
    if (marker == nullptr) {
        return;
    }
    if (auto* pulse = marker->GetComponent<ImageScaleAnimation>()) {
        pulse->RecalculateAndStartScale();
    } else if (auto* gif = marker->GetComponent<ImageAnimatedGif>()) {
        // Stopped and rewound first, so a marker shown a second time begins at its first frame and
        // not where the last run left it.
        gif->StopAnimation();
        gif->ResetAnimationIndex();
        gif->StartAnimation();
    }
    marker->SetActive(true);
}

float GetTileMarkerDuration(const engine::GameObject* marker) {
    if (marker == nullptr) {
        return 0.0f;
    }
    if (const auto* pulse = marker->GetComponent<ImageScaleAnimation>()) {
        return pulse->GetAnimationDuration();
    }
    if (const auto* gif = marker->GetComponent<ImageAnimatedGif>()) {
        return gif->GetAnimationDuration();
    }
    // A marker with neither component is still shown, but callers that wait for its length go on
    // without a pause.
    return 0.0f;
}

void UpdateTileMarkerGif(engine::GameObject* marker, const std::string& newTexture, float scaleFactor) {
    if (marker == nullptr) {
        return;
    }
    if (auto* gif = marker->GetComponent<ImageAnimatedGif>()) {
        gif->UpdateTexture(newTexture, scaleFactor);
    }
}

} // namespace zelvoria
