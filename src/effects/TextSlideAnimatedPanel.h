#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "platform/video/VideoPlayer.h"

namespace zelvoria {

// A slideshow of texts over a panel: each text fades in with the panel's image, stays, fades out,
// and the next follows after `_autoStartDelay`. The texts are shown once: `_textIndex` is never
// reset, so after the last slide ApplyAppearEffect does nothing. Ten seconds after the last text
// has faded out, the video player on this component's object (if any) is stopped.
//
// The text's alpha drives the steps (0.005 a step by default); the image moves in the same number
// of steps towards its own alpha. Steps are InvokeStep calls, several per frame at 5 ms.
class TextSlideAnimatedPanel : public engine::Component {
public:
    static constexpr float kStopVideoPlayerDelay = 10;

    // Scene-set.
    engine::Ref<engine::GameObject> _panel; // its image fades behind the text
    engine::Ref<engine::Text> _text;
    bool _autoStart = true;
    float _autoStartDelay = 0.5f; // before the first text and between two texts
    float _appearEffectDuration = 1;
    float _visibleDuration = 0.5f;
    float _disappearDuration = 1;
    std::vector<std::string> _texts; // "\n" typed as backslash and n breaks a line
    float _txtAppearEffectAlphaIncrementValue = 0.005f;
    float _txtDisappearEffectAlphaDecrementValue = 0.005f;

    // First activation: takes the video player of its object and the panel's image, remembers the
    // colours, works out the steps, makes the image and the text transparent and, with
    // `_autoStart`, shows the first text after `_autoStartDelay`. A text of alpha 0 stops it after
    // remembering the colours.
    void Start() override;

    void ApplyAppearEffect();
    void ApplyDisappearEffect();

    [[nodiscard]] std::int32_t GetTextIndex() const { return _textIndex; }

private:
    void IncrementAlpha();
    void DecrementAlpha();
    void StopVideoPlayer();

    engine::Ref<platform::VideoPlayer> _videoPlayer;
    std::int32_t _textIndex = 0;
    engine::Ref<engine::Image> _objectImage;
    engine::Color _objectImageOrjColor;
    float _appearEffectAlphaIncrementPeriod = 0;
    float _disappearEffectAlphaDecrementPeriod = 0;
    float _bgAppearEffectAlphaIncrementValue = 0;
    float _bgDisappearEffectAlphaDecrementValue = 0;
    engine::Color _textOrjColor;
};

} // namespace zelvoria
