#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/Render.h"

namespace platform {

// Draws nothing: it keeps the last DrawList so tests can see what would be on screen. Text is
// measured as 0.55 × fontSize per character and one fontSize high; a capture is a blank image of
// the screen in the last frame's clear colour.
class NullRenderer final : public engine::IRenderer {
public:
    explicit NullRenderer(int width = 540, int height = 960) : _width(width), _height(height) {}

    void SetScreenSize(int width, int height) {
        _width = width;
        _height = height;
    }

    [[nodiscard]] int ScreenWidth() const override { return _width; }
    [[nodiscard]] int ScreenHeight() const override { return _height; }
    void Render(const engine::DrawList& list) override;
    [[nodiscard]] std::optional<engine::CapturedImage> CaptureFrame() override;
    [[nodiscard]] std::pair<float, float> MeasureText(const std::string& text, float fontSize,
                                                      bool bold) const override;
    void SetKeepScreenAwake(bool awake) override { _keepAwake = awake; }

    [[nodiscard]] const engine::DrawList& LastDrawList() const { return _last; }
    [[nodiscard]] std::uint64_t FramesRendered() const { return _frames; }
    [[nodiscard]] bool IsKeepingScreenAwake() const { return _keepAwake; }

    static constexpr float kCharacterWidth = 0.55f;

private:
    int _width;
    int _height;
    engine::DrawList _last;
    std::uint64_t _frames = 0;
    bool _keepAwake = false;
};

} // namespace platform
