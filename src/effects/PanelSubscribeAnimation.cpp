/*
 * Drives the pop-up by polling: PlayAnimation raises a flag, and Update waits until the player is
 * prepared, then queues the growing and the hiding as delayed calls. Clearing the flag there makes
 * one request give one playback. Both scale changes also set the audio scale when that option is
 * on.
 */
#include "effects/PanelSubscribeAnimation.h"

#include "audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace zelvoria {

void PanelSubscribeAnimation::Start() {
    if (!_videoPlayerHolder) {
        engine::Log::Error("PanelSubscribeAnimation on '" + name() + "' has no video player holder");
    } else {
        _videoPlayer = _videoPlayerHolder->GetComponent<platform::VideoPlayer>();
    }
    // Must be read before AutoHide, which zeroes the scale; otherwise ScaleToOrj would restore a
    // scale of zero.
    _localScale = transform()->localScale;
    AutoHide();
}

void PanelSubscribeAnimation::Update() {
    if (!_videoPlayer || !animationWillPlay || !_videoPlayer->IsPrepared()) {
        return;
    }
    // Playing time at the set speed: a 12 s clip at speed 2 is hidden after 6 s.
    const double seconds = _videoPlayer->GetLength() / static_cast<double>(_videoPlayer->playbackSpeed);
    Invoke(&PanelSubscribeAnimation::AutoHide, static_cast<float>(seconds));
    _videoPlayer->Play();
    animationWillPlay = false;
    Invoke(&PanelSubscribeAnimation::ScaleToOrj, 0.5f);
}

void PanelSubscribeAnimation::PlayAnimation() {
    if (!_videoPlayerHolder || !_videoPlayer) {
        return;
    }
    _videoPlayerHolder->SetActive(true);
    _videoPlayer->Prepare();
    animationWillPlay = true;
}

void PanelSubscribeAnimation::AutoHide() {
    ScaleTo0();
    if (_videoPlayerHolder) {
        _videoPlayerHolder->SetActive(false);
    }
}

void PanelSubscribeAnimation::ScaleTo0() {
    transform()->localScale = {0, 0, 0};
    if (scaleDownAllVolumes) {
        AudioManager::ScaleAllVolumes(1);
    }
}

void PanelSubscribeAnimation::ScaleToOrj() {
    transform()->localScale = _localScale;
    if (scaleDownAllVolumes) {
        AudioManager::ScaleAllVolumes(scaleDownAllVolumesTo);
    }
}

} // namespace zelvoria
