// The loading panel's tip for a level, from its boards' kinds of difference.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gameplay/level/PuzzleDifference.h"

namespace zelvoria {
namespace {

using D = PuzzleDifference;

// One level's boards in playing order, with the whole tip expected for them. The expected texts
// are raw strings, so the \n in them is a backslash followed by an n and not a line break.
struct TipCase {
    const char* name;
    std::vector<D> boards;
    const char* tip;

    friend void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }
};

class DifferenceTips : public ::testing::TestWithParam<TipCase> {};

TEST_P(DifferenceTips, TellTheCommonestKindsFirst) { EXPECT_EQ(DifferenceTip(GetParam().boards), GetParam().tip); }

// Kinds are ranked by how many boards have them, and a fixed order of kinds settles ties, not the
// order of the boards. In AtMostThree the sticker has 3 boards, the patch and the tint 2 each, and
// the two remaining kinds 1 each. The sticker leads, the patch precedes the tint although the tint
// is listed first, and the single ones are dropped.
INSTANTIATE_TEST_SUITE_P(
    Levels, DifferenceTips,
    ::testing::Values(
        TipCase{"OneKind",
                {D::OtherPicture, D::OtherPicture},
                R"(Tip: in this level the odd picture is\nanother picture of its family)"},
        TipCase{"TwoKinds",
                {D::Mirrored, D::OtherPicture, D::Mirrored},
                R"(Tip: in this level the odd picture is\nmirrored or another picture of its family)"},
        TipCase{"ThreeKindsInTheirOrderWhenAsCommon",
                {D::Resized, D::Turned, D::Mirrored},
                R"(Tip: in this level the odd picture is\nmirrored, turned a little or bigger or smaller)"},
        TipCase{
            "AtMostThree",
            {D::Tinted, D::Tinted, D::LighterOrDarker, D::PatchShaded, D::PatchShaded, D::PieceMissing, D::StickerAdded,
             D::StickerAdded, D::StickerAdded},
            R"(Tip: in this level the odd picture is\nwearing a sticker, shaded in one patch or tinted another colour)"},
        TipCase{"UnknownBoardsAreNotTold",
                {D::Unknown, D::LighterOrDarker, D::Unknown},
                R"(Tip: in this level the odd picture is\nlighter or darker all over)"},
        TipCase{"NothingToTell", {D::Unknown}, ""}, TipCase{"NoBoards", {}, ""}),
    [](const ::testing::TestParamInfo<TipCase>& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace zelvoria
