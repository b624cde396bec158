/*
 * Alternates two delayed calls: ApplyAppearEffect sets the next text, shows the panel and queues
 * ApplyDisappearEffect, which hides it and queues either the next slide or the stopping of the
 * video. A missing panel or text is skipped while the timing runs on.
 */
#include "effects/TextSlideAnimatedPanelv2.h"

#include "effects/SlideText.h"
#include "engine/Translation.h"

namespace zelvoria {

void TextSlideAnimatedPanelv2::Start() {
    _videoPlayer = GetComponent<platform::VideoPlayer>();
    if (_autoStart) {
        Invoke(&TextSlideAnimatedPanelv2::ApplyAppearEffect, _autoStartDelay);
    }
}

void TextSlideAnimatedPanelv2::ApplyAppearEffect() {
    if (_texts.empty() || _textIndex >= static_cast<std::int32_t>(_texts.size())) {
        return;
    }
    if (_text) {
        _text->text = SlideText(engine::Tr(_texts[static_cast<std::size_t>(_textIndex)]));
    }
    // Counts slides already shown, so ApplyDisappearEffect finds it equal to the size after the
    // last one: with two texts, 1 leads on and 2 ends the show.
    ++_textIndex;
    if (_panel) {
        _panel->SetActive(true);
    }
    Invoke(&TextSlideAnimatedPanelv2::ApplyDisappearEffect, _visibleDuration);
}

void TextSlideAnimatedPanelv2::ApplyDisappearEffect() {
    if (_panel) {
        _panel->SetActive(false);
    }
    if (_textIndex == static_cast<std::int32_t>(_texts.size())) {
        Invoke(&TextSlideAnimatedPanelv2::StopVideoPlayer, kStopVideoPlayerDelay);
    } else {
        Invoke(&TextSlideAnimatedPanelv2::ApplyAppearEffect, _hideDuration);
    }
}

void TextSlideAnimatedPanelv2::StopVideoPlayer() {
    if (_videoPlayer) {
        _videoPlayer->Stop();
    }
}

} // namespace zelvoria
