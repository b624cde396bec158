/*
 * Lays text out into lines with one box per character and keeps the result until one of its inputs
 * changes. CurrentLayout translates the text, has BreakLines cut it into byte ranges, then
 * measures each line through Measure. Widths are taken in window pixels and divided by the canvas
 * scale, so boxes and size come out in canvas units. The public getters read that cached layout.
 */
#include "engine/Text.h"

#include <algorithm>
#include <optional>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Translation.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

using utf8::SequenceLength;

struct Range {
    std::size_t begin = 0, end = 0;
};

// Asks the renderer when there is a runtime and estimates otherwise. The runtime is looked up
// once, at construction, so an instance must not outlive it.
class Measure {
public:
    Measure(float fontPixels, bool bold) : _fontPixels(fontPixels), _bold(bold), _runtime(Runtime::CurrentOrNull()) {}

    [[nodiscard]] float Width(const std::string& text) const {
        if (_runtime != nullptr) {
            return _runtime->renderer().MeasureText(text, _fontPixels, _bold).first;
        }
        // Counts UTF-8 sequences, not bytes: ten characters at 20 pixels are taken as 0.55 * 20 *
        // 10 = 110 wide.
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) {
            ++characters;
        }
        return 0.55f * _fontPixels * static_cast<float>(characters);
    }
    [[nodiscard]] float LineHeight() const {
        const float height =
            _runtime == nullptr ? 0 : _runtime->renderer().MeasureText("Ag", _fontPixels, _bold).second;
        // Without a usable height the font size stands in, so lines do not collapse onto each
        // other.
        return height > 0 ? height : _fontPixels;
    }

private:
    float _fontPixels;
    bool _bold;
    Runtime* _runtime;
};

// Lines as byte ranges of the text: broken at '\n' and, when maxWidth > 0, between words; a word
// wider than a line is split between characters. The space at a break is dropped.
std::vector<Range> BreakLines(const std::string& text, float maxWidth, const Measure& measure) {
    std::vector<Range> lines;
    auto width = [&](Range r) { return measure.Width(text.substr(r.begin, r.end - r.begin)); };
    std::size_t paragraphStart = 0;
    // The end position counts as a start too, so empty text gives one empty line and "a\n" gives
    // the ranges 0-1 and 2-2.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) {
            paragraphEnd = text.size();
        }
        const Range paragraph{paragraphStart, paragraphEnd};
        if (maxWidth <= 0 || width(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::optional<Range> line;
            std::size_t i = paragraph.begin;
            while (i < paragraph.end) {
                while (i < paragraph.end && text[i] == ' ') {
                    ++i;
                }
                const std::size_t wordBegin = i;
                while (i < paragraph.end && text[i] != ' ') {
                    ++i;
                }
                if (wordBegin == i) {
                    break;
                }
                const Range word{wordBegin, i};
                // Measures the whole stretch from the line's start, so the spaces between the
                // words count.
                if (line && width({line->begin, word.end}) <= maxWidth) {
                    line->end = word.end;
                    continue;
                }
                if (line) {
                    lines.push_back(*line);
                }
                if (width(word) <= maxWidth) {
                    line = word;
                    continue;
                }
                Range piece{word.begin, word.begin};
                for (std::size_t c = word.begin; c < word.end;) {
                    const std::size_t next =
                        std::min(word.end, c + SequenceLength(static_cast<unsigned char>(text[c])));
                    // A piece takes at least one character, or a width narrower than a character
                    // would never get on. With characters 10 wide and maxWidth 25, "abcde" gives
                    // "ab" and "cd".
                    if (piece.end > piece.begin && width({piece.begin, next}) > maxWidth) {
                        lines.push_back(piece);
                        piece = {c, c};
                    }
                    piece.end = next;
                    c = next;
                }
                // The rest, "e" in that case, stays open so the next word can join it.
                line = piece;
            }
            // A paragraph of spaces alone has no word and still takes up one empty line.
            lines.push_back(line.value_or(Range{paragraph.begin, paragraph.begin}));
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

} // namespace

const Text::Layout& Text::CurrentLayout() const {
    const RectTransform* rt = transform();
    const Rect r = rt == nullptr ? Rect{} : rt->rect();
    const float scale = Canvas::ScaleFactorFor(rt == nullptr ? nullptr : rt->rootCanvas());
    const std::uint64_t language = TranslationGeneration();
    if (_layoutValid && _layout.source == text && _layout.language == language && _layout.fontSize == fontSize &&
        _layout.width == r.width && _layout.height == r.height && _layout.scale == scale &&
        _layout.alignment == alignment && _layout.bold == bold && _layout.wrap == wrap) {
        return _layout;
    }
    // The values follow the order of Layout's fields; the source text is kept beside its
    // translation for the comparison above.
    _layout = {text, Tr(text), language, fontSize, r.width, r.height, scale, alignment, bold, wrap, {}, {}};
    _layoutValid = true;
    const std::string& shown = _layout.text;

    // Measured in window pixels, as the renderer will draw it, then brought back to canvas units.
    const Measure measure(fontSize * scale, bold);
    const std::vector<Range> lines = BreakLines(shown, wrap ? r.width * scale : 0, measure);
    const float lineHeight = measure.LineHeight() / scale;
    const Vector2 align = AnchorFractions(alignment);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The y axis points up, so lines go down from here. A block 40 high in a rectangle of 100 with
    // align.y 0.5 starts 30 below the top edge.
    const float top = r.y + r.height - (r.height - blockHeight) * align.y;
    float widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Range line = lines[l];
        const float lineWidth = measure.Width(shown.substr(line.begin, line.end - line.begin)) / scale;
        widest = std::max(widest, lineWidth);
        const float left = r.x + (r.width - lineWidth) * align.x;
        const float lineTop = top - lineHeight * static_cast<float>(l);
        float before = 0;
        for (std::size_t c = line.begin; c < line.end;) {
            const std::size_t length = std::min(line.end - c, SequenceLength(static_cast<unsigned char>(shown[c])));
            // Measures from the line's start each time instead of adding up single characters, so
            // the box widths sum to the line's width even where neighbours affect spacing.
            const float after = measure.Width(shown.substr(line.begin, c + length - line.begin)) / scale;
            CharacterBox box;
            box.byteOffset = c;
            box.byteLength = length;
            box.line = static_cast<int>(l);
            box.box = {left + before, lineTop - lineHeight, after - before, lineHeight};
            box.visible = shown[c] != ' ' && shown[c] != '\t';
            _layout.boxes.push_back(box);
            before = after;
            c += length;
        }
    }
    _layout.size = {widest, blockHeight};
    return _layout;
}

std::vector<CharacterBox> Text::GetCharacterBoxes() const { return CurrentLayout().boxes; }

Vector2 Text::GetPreferredSize() const { return CurrentLayout().size; }

} // namespace engine
