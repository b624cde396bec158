/*
 * Applies an icon, a tint and an optional caption to a button, skipping whichever parts are not
 * wired up.
 */
#include "menus/ButtonIcon.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace zelvoria {

void ButtonIcon::Start() {
    if (engine::Text* caption = _textBottom.get()) {
        caption->gameObject()->SetActive(_showTextBottom);
    }
}

void ButtonIcon::UpdateButton(const engine::SpritePtr& icon, engine::Color bgColor,
                              const std::optional<std::string>& textBottom) {
    if (engine::Image* iconImage = _iconImage.get(); iconImage != nullptr && icon != nullptr) {
        iconImage->sprite = icon;
    }
    if (engine::Image* background = _bgImage.get()) {
        background->color = bgColor;
    }
    // Needs a label, a text and the caption switched on; with `_showTextBottom` false, a passed
    // text is dropped and the hidden label stays unchanged.
    if (engine::Text* caption = _textBottom.get(); caption != nullptr && textBottom && _showTextBottom) {
        caption->text = *textBottom;
    }
}

} // namespace zelvoria
