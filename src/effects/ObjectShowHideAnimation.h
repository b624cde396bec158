#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Text.h"

namespace zelvoria {

// A panel with an image and a text that fades in, stays, fades out and hides itself, once per
// ApplyAppearEffect: hidden → fading in → visible → fading out → hidden. The image's alpha at
// first activation is the target of the fade-in; the text reaches its own alpha in the same
// number of steps. Only alpha changes; the colours keep their RGB.
//
// The steps are delayed calls that each schedule the next (InvokeStep): with the default 0.005 a
// step, a fade of 1 s is 5 ms steps, several per frame, so it lasts about its nominal time on screen.
class ObjectShowHideAnimation : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> _text; // required
    bool _autoStart = true;
    float _autoStartDelay = 0.5f;
    float _appearEffectDuration = 1;
    float _visibleDuration = 0.5f;
    float _disappearDuration = 1;
    float _appearEffectAlphaIncrementValue = 0.005f;
    float _disappearEffectAlphaDecrementValue = 0.005f;

    // First activation: remembers the colours and works out the step periods; an image of alpha 0
    // leaves the component idle and the object as it is. Otherwise hides its own object and, with
    // `_autoStart`, fades in after `_autoStartDelay`.
    void Start() override;

    void ApplyAppearEffect();
    void ApplyDisappearEffect();

    [[nodiscard]] float GetAppearEffectAlphaIncrementPeriod() const { return _appearEffectAlphaIncrementPeriod; }
    [[nodiscard]] float GetDisappearEffectAlphaDecrementPeriod() const { return _disappearEffectAlphaDecrementPeriod; }

private:
    void IncrementAlpha();
    void DecrementAlpha();

    engine::Ref<engine::Image> _objectImage;
    engine::Color _objectImageOrjColor;
    float _appearEffectAlphaIncrementPeriod = 0;
    float _disappearEffectAlphaDecrementPeriod = 0;
    engine::Color _textOrjColor;
    float _textAppearEffectAlphaIncrementValue = 0;
    float _textDisappearEffectAlphaDecrementValue = 0;
};

} // namespace zelvoria
