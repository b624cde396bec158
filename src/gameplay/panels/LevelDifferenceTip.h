#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zelvoria {

class TextSlideAnimatedPanelv2;

// The first of the loading panel's tips, told for the level being loaded: what kind of difference
// its boards' odd pictures have. It lives on the tips' copy the loading panel opens each time it
// shows, and finds the level on that panel.
class LevelDifferenceTip : public engine::Component {
public:
    // Scene-set: the tips' slideshow on the same copy.
    engine::Ref<TextSlideAnimatedPanelv2> _slides;

    // First activation, before the slideshow shows its first tip (it waits for its start delay):
    // puts the level's tip in front of the others, or nothing when no board tells its kind.
    void Start() override;
};

} // namespace zelvoria
