/*
 * Runs the slideshow as a chain of delayed calls: ApplyAppearEffect loads a text, IncrementAlpha
 * repeats until the text is back at its remembered alpha, ApplyDisappearEffect waits, and
 * DecrementAlpha repeats down to 0, then starts the next slide or the countdown to stopping the
 * video. Start must have run first, since it supplies the image, target alphas and step periods.
 */
#include "effects/TextSlideAnimatedPanel.h"

#include <algorithm>

#include "effects/SlideText.h"
#include "engine/Log.h"
#include "engine/Translation.h"

namespace zelvoria {

void TextSlideAnimatedPanel::Start() {
    _videoPlayer = GetComponent<platform::VideoPlayer>();
    _objectImage = _panel ? _panel->GetComponent<engine::Image>() : nullptr;
    if (!_objectImage || !_text) {
        engine::Log::Error("TextSlideAnimatedPanel on '" + name() + "' needs a panel with an image and a text");
        return;
    }
    _objectImageOrjColor = _objectImage->color;
    _textOrjColor = _text->color;
    const float textAlpha = _textOrjColor.a;
    // The text's alpha divides both periods below, so zero has to leave before them.
    if (textAlpha == 0) {
        return;
    }
    const float imageAlpha = _objectImageOrjColor.a;
    // With a text alpha of 1, a duration of 1 s and steps of 0.005, the period is 0.005 s, giving
    // 200 steps.
    _appearEffectAlphaIncrementPeriod = _appearEffectDuration * _txtAppearEffectAlphaIncrementValue / textAlpha;
    _disappearEffectAlphaDecrementPeriod = _disappearDuration * _txtDisappearEffectAlphaDecrementValue / textAlpha;
    // Comes down to the text's step times imageAlpha / textAlpha: for alphas 0.5 and 1, a text
    // step of 0.005 pairs with an image step of 0.0025.
    _bgAppearEffectAlphaIncrementValue = _appearEffectAlphaIncrementPeriod * imageAlpha / _appearEffectDuration;
    _bgDisappearEffectAlphaDecrementValue = _disappearEffectAlphaDecrementPeriod * imageAlpha / _disappearDuration;
    _objectImage->color.a = 0;
    _text->color.a = 0;
    if (_autoStart) {
        Invoke(&TextSlideAnimatedPanel::ApplyAppearEffect, _autoStartDelay);
    }
}

void TextSlideAnimatedPanel::ApplyAppearEffect() {
    if (_texts.empty() || _textIndex >= static_cast<std::int32_t>(_texts.size()) || !_objectImage || !_text) {
        return;
    }
    _objectImage->color.a = 0;
    _text->color.a = 0;
    // Translation gets the text as typed, backslashes included; line breaks are made in its
    // result.
    _text->text = SlideText(engine::Tr(_texts[static_cast<std::size_t>(_textIndex)]));
    // Advanced before the fade, so during the last of three slides it is already 3, which
    // DecrementAlpha compares with the size.
    ++_textIndex;
    InvokeStep(&TextSlideAnimatedPanel::IncrementAlpha, _appearEffectAlphaIncrementPeriod);
}

void TextSlideAnimatedPanel::IncrementAlpha() {
    if (!_objectImage || !_text) {
        return;
    }
    _objectImage->color.a += _bgAppearEffectAlphaIncrementValue;
    _text->color.a += _txtAppearEffectAlphaIncrementValue;
    // Only the text's alpha decides when the fade-in ends; the image just follows along.
    if (_text->color.a < _textOrjColor.a) {
        InvokeStep(&TextSlideAnimatedPanel::IncrementAlpha, _appearEffectAlphaIncrementPeriod);
    } else {
        ApplyDisappearEffect();
    }
}

void TextSlideAnimatedPanel::ApplyDisappearEffect() {
    Invoke(&TextSlideAnimatedPanel::DecrementAlpha, _visibleDuration);
}

void TextSlideAnimatedPanel::DecrementAlpha() {
    if (!_objectImage || !_text) {
        return;
    }
    const float textAlpha = _text->color.a - _txtDisappearEffectAlphaDecrementValue;
    _objectImage->color.a = std::max(_objectImage->color.a - _bgDisappearEffectAlphaDecrementValue, 0.0f);
    _text->color.a = std::max(textAlpha, 0.0f);
    if (textAlpha > 0) {
        InvokeStep(&TextSlideAnimatedPanel::DecrementAlpha, _disappearEffectAlphaDecrementPeriod);
    } else if (_textIndex == static_cast<std::int32_t>(_texts.size())) {
        Invoke(&TextSlideAnimatedPanel::StopVideoPlayer, kStopVideoPlayerDelay);
    } else {
        Invoke(&TextSlideAnimatedPanel::ApplyAppearEffect, _autoStartDelay);
    }
}

void TextSlideAnimatedPanel::StopVideoPlayer() {
    if (_videoPlayer) {
        _videoPlayer->Stop();
    }
}

} // namespace zelvoria
