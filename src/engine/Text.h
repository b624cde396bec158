#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Rect.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

// One character of a label as laid out: which bytes of the text it is and where it stands.
struct CharacterBox {
    std::size_t byteOffset = 0;
    std::size_t byteLength = 0;
    int line = 0;
    Rect box;             // in the label's own space (pivot at the origin, y up), canvas units
    bool visible = false; // false for spaces
};

// A text label in its rectangle. fontSize is in canvas units; the drawing scales it to window
// pixels. Lines break at '\n' and, with wrap, between words at the rectangle's width. `text` is the
// English text; what is laid out and drawn is its translation (engine/Translation.h).
class Text final : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;

    // The text as the player sees it: `text` in the current language.
    [[nodiscard]] const std::string& ShownText() const { return CurrentLayout().text; }
    // The geometry of every character of the shown text (UTF-8 sequences count as one), measured through the
    // renderer as it will draw the label; newlines have no box.
    [[nodiscard]] std::vector<CharacterBox> GetCharacterBoxes() const;
    // The size the text takes laid out in the current rectangle.
    [[nodiscard]] Vector2 GetPreferredSize() const;

    // Moves characters off their place (canvas units, y up), one entry per character box; the
    // label is then drawn character by character. An empty list draws it whole again.
    void SetCharacterOffsets(std::vector<Vector2> offsets) { _characterOffsets = std::move(offsets); }
    void ClearCharacterOffsets() { _characterOffsets.clear(); }
    [[nodiscard]] const std::vector<Vector2>& characterOffsets() const { return _characterOffsets; }

private:
    struct Layout {
        std::string source, text;
        std::uint64_t language = 0;
        float fontSize = 0, width = 0, height = 0, scale = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bold = false, wrap = false;
        std::vector<CharacterBox> boxes;
        Vector2 size;
    };
    const Layout& CurrentLayout() const;

    std::vector<Vector2> _characterOffsets;
    mutable Layout _layout;
    mutable bool _layoutValid = false;
};

} // namespace engine
