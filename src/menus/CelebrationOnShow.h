#pragma once

#include "effects/PanelSubscribeAnimation.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zelvoria {

// Plays the celebration pop-up each time its screen is shown, a moment after, once the pop-up
// has had its first activation.
class CelebrationOnShow : public engine::Component {
public:
    // Scene-set.
    engine::Ref<PanelSubscribeAnimation> _popUp;
    float _delay = 0.25f;

    void OnEnable() override { Invoke(&CelebrationOnShow::Play, _delay); }
    void OnDisable() override { CancelInvoke(&CelebrationOnShow::Play); }

private:
    void Play() {
        if (_popUp) {
            _popUp->PlayAnimation();
        }
    }
};

} // namespace zelvoria
