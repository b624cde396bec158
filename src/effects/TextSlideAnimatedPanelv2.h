#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "platform/video/VideoPlayer.h"

namespace zelvoria {

// The slideshow without fading: `_panel` is shown with a text for `_visibleDuration`, hidden for
// `_hideDuration`, then the next text. Once through; `_textIndex` is never reset. Ten seconds
// after the last text is hidden the video player on this object (if any) is stopped.
class TextSlideAnimatedPanelv2 : public engine::Component {
public:
    static constexpr float kStopVideoPlayerDelay = 10;

    // Scene-set.
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _text;
    bool _autoStart = true;
    float _autoStartDelay = 0.5f;
    float _visibleDuration = 1.5f;
    float _hideDuration = 0.5f;
    std::vector<std::string> _texts;

    // First activation: takes the video player of its object; with `_autoStart`, the first text
    // after `_autoStartDelay`.
    void Start() override;

    void ApplyAppearEffect();
    void ApplyDisappearEffect();

    [[nodiscard]] std::int32_t GetTextIndex() const { return _textIndex; }

private:
    void StopVideoPlayer();

    engine::Ref<platform::VideoPlayer> _videoPlayer;
    std::int32_t _textIndex = 0;
};

} // namespace zelvoria
