#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace zelvoria {

// One item of the store: a button with a description line, an amount line, a mark shown while
// the item is in effect and a wait animation shown while a video's outcome is awaited.
class ButtonStoreItem : public engine::Component {
public:
    engine::Ref<engine::Text> _textDetail;
    engine::Ref<engine::Text> _textAmount;
    engine::Ref<engine::Image> _imageApplied;
    // The wait animation's object; only its visibility is switched.
    engine::Ref<engine::GameObject> _imagePleaseWait;

    // In effect: the mark instead of the amount, and the button no longer answers.
    void SetApplied(bool applied);
    // Waiting: the animation instead of the amount, and the button no longer answers.
    void ShowPleaseWaitAnimation(bool show);
    // The button component on this item's object.
    void SetButtonEnabled(bool enabled);
    [[nodiscard]] bool IsButtonEnabled() const;

    [[nodiscard]] engine::Text* GetTextDetail() const { return _textDetail.get(); }
    [[nodiscard]] engine::Text* GetTextAmount() const { return _textAmount.get(); }
};

} // namespace zelvoria
