#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Text.h"

namespace zelvoria {

// Cycles the colour of the picture (or, with `animateTextColor`, the text label) on its object
// through a rainbow-like loop, one step of `speed` 8-bit units per frame: red up, green down,
// blue up, red down, green up, blue down, between the smallest and largest channel of
// `_initialColor`. Alpha never changes.
class ImageColorAnimation : public engine::Component {
public:
    // Scene-set.
    engine::Color _initialColor{115.0f / 255.0f, 1.0f, 191.0f / 255.0f, 1.0f};
    std::int32_t speed = 1;
    bool animateTextColor = false;

    // First activation: takes the graphic of the same object and starts from `_initialColor`.
    void Start() override;
    // One step of the cycle while it runs; no allocation.
    void Update() override;

    // false freezes the colour where it is; true starts the cycle again from `_initialColor`.
    void SetProcessing(bool progressing);

    [[nodiscard]] bool IsProcessing() const { return _progressing; }
    [[nodiscard]] std::int32_t GetColorMin() const { return _colorMin; }
    [[nodiscard]] std::int32_t GetColorMax() const { return _colorMax; }

private:
    void ResetColors();
    [[nodiscard]] engine::Graphic* Target() const;
    // Moves one channel by `speed`; answers whether it reached the bound of its phase.
    [[nodiscard]] bool Step(std::uint8_t& channel) const;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    std::int32_t _colorMin = 115;
    std::int32_t _colorMax = 255;
    std::uint8_t _red = 0;
    std::uint8_t _green = 0;
    std::uint8_t _blue = 0;
    std::uint8_t _alpha = 0;
    bool _changeRed = true;
    bool _changeGreen = false;
    bool _changeBlue = false;
    bool _increment = true;
    bool _progressing = true;
};

} // namespace zelvoria
