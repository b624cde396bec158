/*
 * Writes the label once per translation generation; without a label or compose function no
 * generation is recorded, so a later frame tries again.
 */
#include "menus/ComposedText.h"

#include "engine/Translation.h"

namespace zelvoria {

void ComposedText::Refresh() {
    const std::uint64_t language = engine::TranslationGeneration();
    engine::Text* label = _text.get();
    if (label == nullptr || !compose || _composedFor == language) {
        return;
    }
    label->text = compose();
    _composedFor = language;
}

} // namespace zelvoria
