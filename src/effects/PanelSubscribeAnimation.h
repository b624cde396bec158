#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "platform/video/VideoPlayer.h"

namespace zelvoria {

// A pop-up that shows while a video clip plays and vanishes when the clip ends: hidden (scale 0)
// until PlayAnimation, grown to its own scale 0.5 s after playback starts, hidden again once the
// clip's duration has passed. With `scaleDownAllVolumes` the game's audio is scaled to
// `scaleDownAllVolumesTo` while it is up and back to 1 whenever it hides.
class PanelSubscribeAnimation : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::GameObject> _videoPlayerHolder; // required: carries the video player
    bool scaleDownAllVolumes = false;
    float scaleDownAllVolumesTo = 0.5f;
    bool animationWillPlay = false; // asked to prepare; starts when ready

    // First activation: takes the holder's video player, remembers the panel's scale, hides.
    void Start() override;
    // Once the clip asked for is prepared: plays it, grows in after 0.5 s, hides after the clip.
    void Update() override;

    // Shows the holder and prepares its clip; nothing without a holder or a video player.
    void PlayAnimation();

private:
    void AutoHide();
    void ScaleToOrj();
    void ScaleTo0();

    engine::Ref<platform::VideoPlayer> _videoPlayer;
    engine::Vector3 _localScale{1, 1, 1};
};

} // namespace zelvoria
