#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace zelvoria {

// The level screen's overlay for an expired timer: a pulsing "time is up" label, then a
// one-life-gone animation. The level timer shows it, starts it and reads its durations to know
// when to take the life.
class PanelTimeIsUp : public engine::Component {
public:
    engine::Ref<engine::Text> _textTimeIsUp;               // may be empty; may carry a pulse
    engine::Ref<engine::GameObject> _oneLifeGoneAnimation; // may be empty; may carry a sprite sheet

    PanelTimeIsUp() = default;
    PanelTimeIsUp(const PanelTimeIsUp&) = default;

    void StartTimeIsUpAnimation();
    void ShowTimeIsUpText();
    void HideTimeIsUpText();
    [[nodiscard]] float GetTimeIsUpTextAnimationDuration() const;
    void ShowOneLifeGoneAnimation();
    void HideOneLifeGoneAnimation();
    [[nodiscard]] float GetOneLifeGoneAnimationDuration() const;
    [[nodiscard]] bool IsOneLifeGoneAnimationIncluded() const { return _oneLifeGoneAnimation != nullptr; }
    // Label plus animation: how long the whole sequence lasts.
    [[nodiscard]] float GetAnimationDuration() const;
    void HideTimeIsUpPanel();
};

} // namespace zelvoria
