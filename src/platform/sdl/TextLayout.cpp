/*
 * Breaks label text into lines that fit a pixel width and works out where content starts in its
 * box. BreakLines cuts the text into paragraphs, keeps those that fit, and refills the others word
 * by word; a word too wide for a line goes through BreakWord, whose last piece becomes the start
 * of the next line. Nothing is kept between calls, and widths come only from the caller's measure
 * function.
 */
#include "platform/sdl/TextLayout.h"

#include "engine/Utf8.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<std::string> SplitParagraphs(const std::string& text) {
    // Starting with one empty paragraph means empty text still gives one line, and "a\n" gives "a"
    // and an empty line.
    std::vector<std::string> paragraphs(1);
    for (char c : text) {
        if (c == '\n') {
            paragraphs.emplace_back();
        } else if (c != '\r') {
            paragraphs.back().push_back(c);
        }
    }
    return paragraphs;
}

std::vector<std::string> SplitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char c : paragraph) {
        if (c == ' ') {
            // Runs of spaces make no empty words, so a refilled paragraph has single spaces
            // between its words.
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// Pushes all full pieces of an over-wide word into `lines` and returns the last, partial piece.
std::string BreakWord(const std::string& word, int maxWidth, const TextLayout::MeasureWidth& measure,
                      std::vector<std::string>& lines) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t n = engine::utf8::SequenceLength(static_cast<unsigned char>(word[i]));
        // A sequence cut off at the end of the word is taken as far as it goes.
        n = std::min(n, word.size() - i);
        std::string candidate = piece + word.substr(i, n);
        // A piece always takes at least one character, even one wider than maxWidth, so no empty
        // line is pushed.
        if (!piece.empty() && measure(candidate) > maxWidth) {
            lines.push_back(std::move(piece));
            piece = word.substr(i, n);
        } else {
            piece = std::move(candidate);
        }
        i += n;
    }
    return piece;
}

} // namespace

std::vector<std::string> TextLayout::BreakLines(const std::string& text, int maxWidth, const MeasureWidth& measure) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitParagraphs(text)) {
        // A paragraph that fits is kept untouched, with its leading and repeated spaces.
        if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        for (const std::string& word : SplitWords(paragraph)) {
            std::string candidate = current.empty() ? word : current + " " + word;
            if (measure(candidate) <= maxWidth) {
                current = std::move(candidate);
                continue;
            }
            if (!current.empty()) {
                lines.push_back(std::move(current));
                current.clear();
            }
            // With 10 pixels a character and maxWidth 50, "ab abcdefgh i" gives "ab", "abcde" and
            // "fgh i": the rest of the broken word still takes the next one.
            current = measure(word) <= maxWidth ? word : BreakWord(word, maxWidth, measure, lines);
        }
        lines.push_back(std::move(current));
    }
    return lines;
}

float TextLayout::AlignedStart(float boxStart, float boxSize, float contentSize, engine::TextAlignH align) {
    switch (align) {
    case engine::TextAlignH::Left: return boxStart;
    case engine::TextAlignH::Center: return boxStart + (boxSize - contentSize) / 2;
    case engine::TextAlignH::Right: return boxStart + boxSize - contentSize;
    }
    return boxStart;
}

float TextLayout::AlignedStart(float boxStart, float boxSize, float contentSize, engine::TextAlignV align) {
    switch (align) {
    case engine::TextAlignV::Top: return boxStart;
    case engine::TextAlignV::Middle: return boxStart + (boxSize - contentSize) / 2;
    case engine::TextAlignV::Bottom: return boxStart + boxSize - contentSize;
    }
    return boxStart;
}

} // namespace platform
