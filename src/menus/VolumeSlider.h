#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/IPointerDownHandler.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace zelvoria {

// A volume from 0 to 100 %, on the bar the player presses along to set it; two buttons beside it take
// it down or up by a step (the keyboard's and the gamepad's way to it, through the focus).
class VolumeSlider : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr std::int32_t kStep = 10;

    engine::Ref<engine::Slider> _slider;  // 0 … 100, on the bar the player presses
    engine::Ref<engine::Text> _textValue; // "80 %"
    // The player moved it: the new percentage.
    engine::Event<std::int32_t> onVolumeChanged;

    // Shows the percentage without telling the listeners (the screen showing what is stored).
    void ShowVolume(std::int32_t percent);
    [[nodiscard]] std::int32_t GetVolume() const;

    // A press on the bar sets the volume at that point, the left end 0 and the right end 100.
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnStepDownClicked();
    void OnStepUpClicked();

private:
    void ChangeVolume(std::int32_t percent);
};

} // namespace zelvoria
