#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace zelvoria {

// A button drawn as a tinted background, an icon and, optionally, a caption below: the settings
// switches and the levels menu's page buttons.
class ButtonIcon : public engine::Component {
public:
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _textBottom;
    bool _showTextBottom = false;

    // First activation: the caption is shown exactly when this button has one.
    void Start() override;

    // A null icon keeps the current one; without a caption of its own the button ignores
    // `textBottom` and keeps its label as it is.
    void UpdateButton(const engine::SpritePtr& icon, engine::Color bgColor,
                      const std::optional<std::string>& textBottom);
};

} // namespace zelvoria
