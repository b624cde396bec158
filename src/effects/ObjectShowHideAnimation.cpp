/*
 * Fades an image and a text in, holds them, and fades them out again through a chain of delayed
 * calls. Start must come first: it stores the original colours and turns the durations into a
 * period per step. ApplyAppearEffect then sets off IncrementAlpha, which reschedules itself and
 * hands over to DecrementAlpha by way of ApplyDisappearEffect. The image's alpha alone decides
 * when each fade ends; the text changes in the same steps.
 */
#include "effects/ObjectShowHideAnimation.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace zelvoria {

namespace {
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}
} // namespace

void ObjectShowHideAnimation::Start() {
    _objectImage = GetComponent<engine::Image>();
    if (!_objectImage || !_text) {
        engine::Log::Error("ObjectShowHideAnimation on '" + name() + "' needs an image on its object and a text");
        return;
    }
    _objectImageOrjColor = _objectImage->color;
    _textOrjColor = _text->color;
    const float imageAlpha = _objectImageOrjColor.a;
    // The alpha is a divisor below. A fully transparent image leaves here, with the object's
    // active state untouched and no fade scheduled.
    if (imageAlpha == 0) {
        return;
    }
    // imageAlpha / value steps spread over each duration.
    _appearEffectAlphaIncrementPeriod = _appearEffectAlphaIncrementValue * _appearEffectDuration / imageAlpha;
    // A step of 0.1 over 2 s from an alpha of 0.5 gives a period of 0.4 s: five steps, 2 s.
    _disappearEffectAlphaDecrementPeriod = _disappearEffectAlphaDecrementValue * _disappearDuration / imageAlpha;
    const float textAlpha = _textOrjColor.a;
    // Scales the text's step so that both fades need the same number of steps: a text alpha of 1
    // with a 0.4 s period over 2 s gives 0.2, again five steps.
    _textAppearEffectAlphaIncrementValue = textAlpha * _appearEffectAlphaIncrementPeriod / _appearEffectDuration;
    _textDisappearEffectAlphaDecrementValue = textAlpha * _disappearEffectAlphaDecrementPeriod / _disappearDuration;
    engine::Log::Info("_appearEffectAlphaIncrementPeriod: " + std::to_string(_appearEffectAlphaIncrementPeriod));
    engine::Log::Info("_disappearEffectAlphaDecrementPeriod: " + std::to_string(_disappearEffectAlphaDecrementPeriod));
    engine::Log::Info("_textAppearEffectAlphaIncrementValue: " + std::to_string(_textAppearEffectAlphaIncrementValue));
    engine::Log::Info("_textDisappearEffectAlphaDecrementValue: " +
                      std::to_string(_textDisappearEffectAlphaDecrementValue));
    gameObject()->SetActive(false);
    if (_autoStart) {
        Invoke(&ObjectShowHideAnimation::ApplyAppearEffect, _autoStartDelay);
    }
}

void ObjectShowHideAnimation::ApplyAppearEffect() {
    if (!_objectImage || !_text) {
        return;
    }
    // Both alphas are cleared before the object is activated, so it does not show at full strength
    // first.
    _objectImage->color = WithAlpha(_objectImageOrjColor, 0);
    _text->color = WithAlpha(_textOrjColor, 0);
    gameObject()->SetActive(true);
    InvokeStep(&ObjectShowHideAnimation::IncrementAlpha, _appearEffectAlphaIncrementPeriod);
}

void ObjectShowHideAnimation::IncrementAlpha() {
    if (!_objectImage || !_text) {
        return;
    }
    _objectImage->color = WithAlpha(_objectImageOrjColor, _objectImage->color.a + _appearEffectAlphaIncrementValue);
    _text->color.a += _textAppearEffectAlphaIncrementValue;
    // The last step may overshoot, as steps of 0.3 towards 0.8 end at 0.9, so the test is for
    // reaching the original alpha, not equalling it.
    if (_objectImage->color.a < _objectImageOrjColor.a) {
        InvokeStep(&ObjectShowHideAnimation::IncrementAlpha, _appearEffectAlphaIncrementPeriod);
    } else {
        ApplyDisappearEffect();
    }
}

void ObjectShowHideAnimation::ApplyDisappearEffect() {
    Invoke(&ObjectShowHideAnimation::DecrementAlpha, _visibleDuration);
}

void ObjectShowHideAnimation::DecrementAlpha() {
    if (!_objectImage || !_text) {
        return;
    }
    // Clamping at 0 makes the last step land exactly on the value that ends the fade and hides the
    // object.
    _objectImage->color =
        WithAlpha(_objectImageOrjColor, std::max(_objectImage->color.a - _disappearEffectAlphaDecrementValue, 0.0f));
    _text->color.a -= _textDisappearEffectAlphaDecrementValue;
    if (_objectImage->color.a > 0) {
        InvokeStep(&ObjectShowHideAnimation::DecrementAlpha, _disappearEffectAlphaDecrementPeriod);
    } else {
        gameObject()->SetActive(false);
    }
}

} // namespace zelvoria
