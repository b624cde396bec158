#include "platform/sdl/TextLayout.h"

#include "support/CaseName.h"
#include <cctype>
#include <gtest/gtest.h>

using platform::TextLayout;

namespace {

// Every byte is 10 pixels wide, so widths are easy to reckon.
int TenPerByte(const std::string& line) { return static_cast<int>(line.size()) * 10; }

struct BreakCase {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

// Test names only: letters and digits kept, everything else as '_'.
void PrintTo(const BreakCase& c, std::ostream* out) {
    for (char ch : c.text) {
        *out << (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    }
    *out << "_at_" << c.maxWidth;
}

class TextLayoutBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreaks, LinesAreBrokenAsExpected) {
    EXPECT_EQ(TextLayout::BreakLines(GetParam().text, GetParam().maxWidth, TenPerByte), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBreaks,
    ::testing::Values(BreakCase{"find the odd one", 0, {"find the odd one"}},   // no wrapping
                      BreakCase{"find the odd one", 160, {"find the odd one"}}, // fits exactly
                      BreakCase{"find the odd one", 100, {"find the", "odd one"}},
                      BreakCase{"find the odd one", 40, {"find", "the", "odd", "one"}},
                      BreakCase{"a\nb c", 0, {"a", "b c"}},
                      BreakCase{"line\n\nafter", 100, {"line", "", "after"}}, // an empty line stays
                      BreakCase{"end\n", 100, {"end", ""}}, BreakCase{"crlf\r\nok", 100, {"crlf", "ok"}},
                      BreakCase{"", 100, {""}},
                      BreakCase{"extraordinary x", 50, {"extra", "ordin", "ary x"}}, // an over-wide word
                      BreakCase{"ab cd", 10, {"a", "b", "c", "d"}}),
    [](const ::testing::TestParamInfo<BreakCase>& row) {
        return testing_support::CaseName(row.param.text) + "At" + std::to_string(row.param.maxWidth);
    });

TEST(TextLayout, AnOverWideWordIsNeverSplitInsideACharacter) {
    // "é" is two bytes; at 20 px a line holds one "é" or two ASCII letters.
    const std::string word = "\xC3\xA9\xC3\xA9\xC3\xA9";
    const auto lines = TextLayout::BreakLines(word, 20, TenPerByte);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line, "\xC3\xA9");
    }
}

TEST(TextLayout, AlignedStartPlacesContentInTheBox) {
    using engine::TextAlignH;
    using engine::TextAlignV;
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(10, 100, 40, TextAlignH::Left), 10);
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(10, 100, 40, TextAlignH::Center), 40);
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(10, 100, 40, TextAlignH::Right), 70);
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(0, 50, 30, TextAlignV::Top), 0);
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(0, 50, 30, TextAlignV::Middle), 10);
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(0, 50, 30, TextAlignV::Bottom), 20);
    // Too wide for the box: centred content overflows on both sides.
    EXPECT_FLOAT_EQ(TextLayout::AlignedStart(0, 100, 140, TextAlignH::Center), -20);
}

} // namespace
