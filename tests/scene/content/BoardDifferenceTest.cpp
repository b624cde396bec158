// A board's kind of difference, read from its two pictures' recipes, and the shipped levels' tips.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "gameplay/level/PuzzleDifference.h"
#include "scene/content/BoardDifference.h"
#include "scene/content/LevelContent.h"

namespace zelvoria {
namespace {

using D = PuzzleDifference;

// One row is an edit and the kind it should be read as. The edit is applied to a copy of the
// shared recipe, so whatever it leaves alone is equal in both pictures.
struct RecipeCase {
    const char* name;
    std::function<void(PictureRecipe&)> odd; // what the odd picture's recipe does to the same one's
    D difference;

    // Found by googletest through the argument's type; it prints the row's name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const RecipeCase& c, std::ostream* out) { *out << c.name; }
};

// Sets the kind and leaves the other fields at their defaults, so two details of one kind made
// here are alike until a field is changed.
PictureDetail Detail(PictureDetailKind kind) {
    PictureDetail detail;
    detail.kind = kind;
    return detail;
}

class BoardDifferences : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(BoardDifferences, NameWhatTheOddPicturesRecipeChanges) {
    PictureRecipe same;
    same.emoji = U"\U0001F34E";
    same.details.push_back(Detail(PictureDetailKind::Sticker)); // shared by both: not the difference
    // Copied after the sticker is added, so both recipes hold it. DifferenceOf has to weigh the
    // lists against each other: merely finding a sticker in the odd recipe would give StickerAdded
    // for every row.
    PictureRecipe odd = same;
    GetParam().odd(odd);
    EXPECT_EQ(DifferenceOf(same, odd), GetParam().difference);
}

// Most rows change one thing. AnotherEmojiMirrored changes two and shows which one counts: a
// different emoji outweighs the mirroring. A flip is reported as Mirrored too, and equal recipes
// give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BoardDifferences,
    ::testing::Values(RecipeCase{"AnotherEmoji", [](PictureRecipe& r) { r.emoji = U"\U0001F350"; }, D::OtherPicture},
                      RecipeCase{"AnotherEmojiMirrored",
                                 [](PictureRecipe& r) {
                                     r.emoji = U"\U0001F350";
                                     r.mirror = true;
                                 },
                                 D::OtherPicture},
                      RecipeCase{"Mirrored", [](PictureRecipe& r) { r.mirror = true; }, D::Mirrored},
                      RecipeCase{"UpsideDown", [](PictureRecipe& r) { r.flip = true; }, D::Mirrored},
                      RecipeCase{"Turned", [](PictureRecipe& r) { r.rotate = 16.8f; }, D::Turned},
                      RecipeCase{"Scaled", [](PictureRecipe& r) { r.scale = 1.1f; }, D::Resized},
                      RecipeCase{"Sticker",
                                 [](PictureRecipe& r) {
                                     // The odd recipe ends up with two stickers, the shared one
                                     // and this one at x 0.7, against one in the same picture's
                                     // recipe.
                                     PictureDetail sticker = Detail(PictureDetailKind::Sticker);
                                     sticker.x = 0.7f;
                                     r.details.push_back(sticker);
                                 },
                                 D::StickerAdded},
                      RecipeCase{"Erased",
                                 [](PictureRecipe& r) { r.details.push_back(Detail(PictureDetailKind::Erase)); },
                                 D::PieceMissing},
                      RecipeCase{"Shaded",
                                 [](PictureRecipe& r) { r.details.push_back(Detail(PictureDetailKind::Shade)); },
                                 D::PatchShaded},
                      RecipeCase{"Tinted", [](PictureRecipe& r) { r.hue = 53.9f; }, D::Tinted},
                      RecipeCase{"Lighter", [](PictureRecipe& r) { r.lightness = 5.1f; }, D::LighterOrDarker},
                      RecipeCase{"TheSame", [](PictureRecipe&) {}, D::Unknown}),
    [](const ::testing::TestParamInfo<RecipeCase>& tested) { return std::string(tested.param.name); });

// Every shipped board tells its kind, and the first level's tip is of other pictures of a family,
// not of brighter or darker ones.
TEST(ShippedLevelTips, EveryBoardTellsItsKindAndTheFirstLevelsTipIsOfPictureCousins) {
    const LevelContent content =
        LevelContent::Read(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
    // Without this, an empty file would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(content.PuzzleLevels().empty());
    for (std::size_t i = 0; i < content.PuzzleLevels().size(); ++i) {
        const LevelRecord& level = content.PuzzleLevels()[i];
        // Gathers the kinds of one level's boards in order; the tip is made from the whole list,
        // not from a single board.
        std::vector<D> boards;
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const BoardRecord& board = level.puzzleLevelDataList[j];
            boards.push_back(DifferenceOf(board.sameRecipe, board.oddRecipe));
            // An EXPECT rather than an ASSERT, so one run reports every board without a kind.
            // Levels and boards are counted from 0 in the code and from 1 in the message.
            EXPECT_NE(boards.back(), D::Unknown) << "level " << i + 1 << " board " << j + 1;
        }
        EXPECT_FALSE(DifferenceTip(boards).empty()) << "level " << i + 1;
        if (i == 0) {
            // In a raw string the \n stands for two characters, a backslash and an n, so the tip
            // is expected to contain those and not a line break.
            EXPECT_EQ(DifferenceTip(boards), R"(Tip: in this level the odd picture is\nanother picture of its family)");
        }
    }
}

} // namespace
} // namespace zelvoria
