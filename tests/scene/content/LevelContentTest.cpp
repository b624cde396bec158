/*
 * Feeds level documents to the parser and compares either the records it returns or the exact text
 * of the error it throws. Most cases start from one small valid document, change the few fields
 * under test, serialise it and parse the text, so that the change alone explains the outcome. The
 * malformed documents form a table in which each entry pairs an edit with its complete message,
 * and a single parameterised test runs them. Two tests go through real files in a temporary folder
 * instead, because reading adds the label and the lookup path to the message.
 */
#include "scene/content/LevelContent.h"

#include "ContentTestFolder.h"
#include "scene/content/ContentError.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using zelvoria::ContentError;
using zelvoria::LevelContent;
using Json = nlohmann::ordered_json;

namespace {

// Parse puts this label in front of its messages. It equals the label that Read forms for a
// levels.json inside the content folder, so both ways in can be held to the same wording.
constexpr const char* kLabel = "content/levels.json";

// Only the two fields a plain picture needs. Mirror, rotate, scale and details are left out here,
// so the valid document also shows that they are optional.
Json Picture(const std::string& path, const std::string& emoji) { return Json{{"picture", path}, {"emoji", emoji}}; }

// Gives each board picture files of its own: level 1, board 2 yields "levels/01/b02_same.png" and
// "levels/01/b02_odd.png". The literal zero before each number keeps the two-digit form only for
// numbers below ten.
Json Board(int level, int board, const std::string& grid) {
    const std::string prefix = "levels/0" + std::to_string(level) + "/b0" + std::to_string(board);
    // The two pictures must differ in both path and recipe, since the parser refuses a board where
    // either one matches. The differing emoji take care of the recipe.
    return Json{{"same", Picture(prefix + "_same.png", "1F34E")},
                {"odd", Picture(prefix + "_odd.png", "1F34F")},
                {"grid", grid}};
}

// Two small levels of two boards each, every field valid.
Json ValidDocument() {
    Json levels = Json::array();
    // Ids start at 1 and follow the array order because the parser demands exactly that numbering;
    // starting at 0 would make every test fail on levels[0].id.
    for (int id = 1; id <= 2; ++id) {
        levels.push_back(Json{{"id", id},
                              {"name", "Level " + std::to_string(id)},
                              {"button", Picture("levels/0" + std::to_string(id) + "/button.png", "1F34E")},
                              {"boards", Json::array({Board(id, 1, "2x2"), Board(id, 2, "3x3")})}});
    }
    return Json{{"levels", levels}};
}

// Turns the outcome of a parse into a string, so a test needs just one comparison. An exception of
// another type is not caught here and fails the running test by itself.
std::string ErrorOf(const std::string& text) {
    try {
        (void)LevelContent::Parse(text, kLabel);
    } catch (const ContentError& error) {
        return error.what();
    }
    // Reached when the parser accepts the text. Returning a marker rather than an empty string
    // makes an unexpectedly accepted document readable in the failed comparison.
    return "(no error)";
}

// One row of the malformed table: an edit to the valid document and the message it must produce.
struct MalformedCase {
    // Also becomes the test's name once other characters are replaced, so two rows must not reduce
    // to the same name; GoogleTest rejects duplicates.
    const char* what;
    // Receives a freshly built document by reference and may edit a field, erase one or replace
    // the whole value, as the "not an object" row does. Nothing carries over to the next row.
    std::function<void(Json&)> spoil;
    std::string expected; // the whole message
};

// Has no state of its own; it exists because TEST_P needs a fixture class that carries the
// parameter type.
class LevelContentErrors : public ::testing::TestWithParam<MalformedCase> {};

} // namespace

// The second level and its second board set the optional fields, while the first level keeps none
// of them. One parse therefore checks both the values read and the defaults used when a field is
// absent.
TEST(LevelContent, ReadsEveryFieldOfAValidFile) {
    Json document = ValidDocument();
    // A reference into the document, so the assignments below change what is dumped later. The
    // dump has to come after the last of them.
    Json& level = document["levels"][1];
    // Three channels without alpha, to show that the missing one is filled in as 1. The text
    // colour below gives four, and its alpha of 0.4 must survive.
    level["buttonColor"] = {1.0, 0.5, 0.25};
    level["textColor"] = {0.1, 0.2, 0.3, 0.4};
    level["newLevel"] = true;
    level["musicPlaylist"] = {"music_finale", "music_level_1"};
    level["backgroundColor"] = {0.9, 0.9, 0.8, 1};
    Json& board = level["boards"][1];
    // The highest index allowed on this board: a 3x3 grid has 9 tiles, numbered 0 to 8. The
    // malformed table tries 9 on the same grid size.
    board["oddPlace"] = 8;
    board["gridColor"] = {0.5, 0.5, 0.5, 1};
    board["backgroundColor"] = {0.6, 0.6, 0.6, 1};
    board["timeBarFillColor"] = {0.7, 0.7, 0.7, 1};
    // Nested pairs whose first element is a string become a JSON object, whereas the flat lists
    // above become arrays.
    board["marker"] = {{"animation", "Glowing-star"}, {"scale", 1.5}};
    board["succeedSound"] = "correct_fanfare";
    board["failedSound"] = "wrong_honk";
    board["odd"]["mirror"] = true;
    board["odd"]["rotate"] = -30;
    board["odd"]["scale"] = 0.8;
    // One detail of each kind. The shade has no size, which shows that a size may be left out
    // there.
    board["odd"]["details"] = Json::array({Json{{"sticker", "2B50"}, {"x", 0.7}, {"y", 0.2}, {"size", 0.3}},
                                           Json{{"shade", -0.5}, {"x", 0.5}, {"y", 0.5}},
                                           Json{{"erase", true}, {"x", 0.1}, {"y", 0.9}, {"size", 0.2}}});
    const LevelContent content = LevelContent::Parse(document.dump(), kLabel);

    // An assertion rather than an expectation, because the lines below index into the list and
    // would read past its end if a level were lost.
    ASSERT_EQ(content.PuzzleLevels().size(), 2u);
    EXPECT_EQ(content.BoardCount(), 4);
    // The untouched level: each optional field must come back as absent, or as its default, rather
    // than as a leftover from the other level.
    const zelvoria::LevelRecord& first = content.PuzzleLevels()[0];
    EXPECT_EQ(first.puzzleLevelId, 1);
    EXPECT_FALSE(first.newLevel);
    EXPECT_FALSE(first.customBackgroundMusicPlaylist.has_value());
    EXPECT_FALSE(first.customBackgroundColor.has_value());
    const zelvoria::BoardRecord& plain = first.puzzleLevelDataList[0];
    // With no oddPlace in the file, the odd tile's place is left to chance.
    EXPECT_TRUE(plain.placePuzzleOddObjectRandomly);
    EXPECT_FALSE(plain.customPuzzleOddObjectImageMarkerGif.has_value());
    // The scale has a usable value even though this board has no marker at all.
    EXPECT_FLOAT_EQ(plain.customPuzzleOddObjectImageMarkerScaleFactor, 1.0f);

    const zelvoria::LevelRecord& second = content.PuzzleLevels()[1];
    EXPECT_EQ(second.puzzleLevelId, 2);
    EXPECT_EQ(second.puzzleLevelName, "Level 2");
    EXPECT_EQ(second.puzzleLevelSpriteReference, "levels/02/button.png");
    EXPECT_EQ(second.puzzleLevelColor, (zelvoria::RgbaColor{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(second.puzzleLevelTextColor, (zelvoria::RgbaColor{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(second.newLevel);
    EXPECT_EQ(second.customBackgroundMusicPlaylist, (std::vector<std::string>{"music_finale", "music_level_1"}));
    ASSERT_TRUE(second.customBackgroundColor.has_value());

    const zelvoria::BoardRecord& rich = second.puzzleLevelDataList[1];
    EXPECT_EQ(rich.puzzleSameObjectSpriteReference, "levels/02/b02_same.png");
    EXPECT_EQ(rich.puzzleOddObjectSpriteReference, "levels/02/b02_odd.png");
    // The text "3x3" is stored as the side length 3; the tile count 3 × 3 = 9 and the name follow
    // from it.
    EXPECT_EQ(rich.gridSize, 3);
    EXPECT_EQ(rich.TileCount(), 9);
    EXPECT_EQ(rich.GridName(), "3x3");
    // Giving a tile index switches random placement off, so the flag and the index have to be
    // checked together.
    EXPECT_FALSE(rich.placePuzzleOddObjectRandomly);
    EXPECT_EQ(rich.puzzleOddObjectIndex, 8);
    EXPECT_EQ(rich.customPuzzleObjectsGridColor, (zelvoria::RgbaColor{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(rich.customBackgroundColor.has_value());
    EXPECT_TRUE(rich.customImageTimeBarFillColor.has_value());
    EXPECT_EQ(rich.customPuzzleOddObjectImageMarkerGif, "Glowing-star");
    EXPECT_FLOAT_EQ(rich.customPuzzleOddObjectImageMarkerScaleFactor, 1.5f);
    EXPECT_EQ(rich.customFindOddSucceedSound, "correct_fanfare");
    EXPECT_EQ(rich.customFindOddFailedSound, "wrong_honk");

    // The file spells an emoji as hexadecimal text; the record holds the character itself, so
    // "1F34E" becomes one char32_t.
    EXPECT_EQ(rich.sameRecipe.emoji, U"\U0001F34E");
    EXPECT_TRUE(rich.sameRecipe.details.empty());
    const zelvoria::PictureRecipe& odd = rich.oddRecipe;
    EXPECT_EQ(odd.emoji, U"\U0001F34F");
    EXPECT_TRUE(odd.mirror);
    EXPECT_FALSE(odd.flip);
    // The record keeps floats while JSON numbers are parsed as doubles. The float comparison
    // allows a few units in the last place, which matters for values such as 0.8 that have no
    // exact binary form.
    EXPECT_FLOAT_EQ(odd.rotate, -30.0f);
    EXPECT_FLOAT_EQ(odd.scale, 0.8f);
    // Guards the indexing below, which also relies on the details keeping their order in the file.
    ASSERT_EQ(odd.details.size(), 3u);
    EXPECT_EQ(odd.details[0].kind, zelvoria::PictureDetailKind::Sticker);
    EXPECT_EQ(odd.details[0].sticker, U"\u2B50");
    EXPECT_FLOAT_EQ(odd.details[0].size, 0.3f);
    EXPECT_EQ(odd.details[1].kind, zelvoria::PictureDetailKind::Shade);
    // A shade's number lands in the amount and keeps its sign; the accepted range runs from -1 to
    // 1.
    EXPECT_FLOAT_EQ(odd.details[1].amount, -0.5f);
    EXPECT_EQ(odd.details[2].kind, zelvoria::PictureDetailKind::Erase);
    EXPECT_FLOAT_EQ(odd.details[2].y, 0.9f);
}

TEST(LevelContent, EmojiSequencesKeepEveryCodePoint) {
    Json document = ValidDocument();
    // Four numbers separated by spaces must give four characters in the same order, with none
    // dropped or merged.
    document["levels"][0]["boards"][0]["odd"]["emoji"] = "2764 FE0F 200D 1F525";
    const LevelContent content = LevelContent::Parse(document.dump(), kLabel);
    EXPECT_EQ(content.PuzzleLevels()[0].puzzleLevelDataList[0].oddRecipe.emoji, U"\u2764\uFE0F\u200D\U0001F525");
}

TEST(LevelContent, ASharedPictureWithTheSameRecipeIsAllowed) {
    Json document = ValidDocument();
    // Copies the whole picture, path and recipe together. Sharing a file is fine only while both
    // recipes agree; the "one path, two recipes" row below covers the refusal.
    document["levels"][1]["boards"][0]["same"] = document["levels"][0]["boards"][0]["same"];
    EXPECT_NO_THROW((void)LevelContent::Parse(document.dump(), kLabel));
}

TEST(LevelContent, AFileThatCannotBeReadSaysWhereItWasLookedFor) {
    const zelvoria::testing::ContentTestFolder folder;
    // The folder is real but no levels.json has been written to it, so the read fails at opening
    // the file and not at parsing.
    const std::filesystem::path missing = folder.Content() / "levels.json";
    try {
        (void)LevelContent::Read(missing);
        // Reached only if Read returns normally. Without it a reader that quietly accepted a
        // missing file would pass, since no check outside the catch block would run.
        FAIL() << "a missing file was read";
    } catch (const ContentError& error) {
        // The message carries two locations: the short label used in the other errors and the full
        // path that was tried, which differs with each temporary folder.
        EXPECT_EQ(std::string(error.what()),
                  "content/levels.json: cannot be read (expected the levels file at " + missing.string() + ")");
    }
}

TEST(LevelContent, ReadLabelsErrorsWithTheFoldersName) {
    const zelvoria::testing::ContentTestFolder folder;
    Json document = ValidDocument();
    // The document stays valid JSON and breaks a single rule, so the error comes from the content
    // check after the file has been found and read.
    document["levels"][0]["boards"][0]["grid"] = "1x1";
    folder.WriteContent("levels.json", document.dump());
    try {
        (void)LevelContent::Read(folder.Content() / "levels.json");
        FAIL() << "a 1x1 grid was accepted";
    } catch (const ContentError& error) {
        // Read was given no label, so the "content/" prefix must come from the path itself and not
        // from the long temporary directory above it.
        EXPECT_EQ(std::string(error.what()),
                  "content/levels.json: levels[0].boards[0].grid: unknown grid '1x1' (known: 2x2 \u2026 7x7)");
    }
}

TEST(LevelContent, ASyntaxErrorNamesItsLineAndColumn) {
    // The third line is four spaces and then {"id": 1,,}. Counting from 1, the brace is in column
    // 5, the digit in column 12 and the second comma, where the syntax breaks, in column 14.
    const std::string message = ErrorOf("{\n  \"levels\": [\n    {\"id\": 1,,}\n  ]\n}");
    // A search from the end limited to position 0 is a test for a prefix. The text after "syntax
    // error" is the JSON library's own and is left open.
    EXPECT_EQ(message.rfind("content/levels.json: line 3, column 14: not valid JSON (syntax error", 0), 0u) << message;
}

TEST(LevelContent, ANumberTooLargeForADoubleIsRefusedWithItsPlace) {
    // The text is well-formed JSON, but a double ends near 1.8e308. On the second line the number
    // starts in column 10, and the message points at that first digit instead of the position
    // after the number.
    const std::string message = ErrorOf("{\"levels\": [\n  {\"id\": 1e400}]}");
    EXPECT_EQ(message, "content/levels.json: line 2, column 10: a number too large (number overflow parsing '1e400')");
}

TEST_P(LevelContentErrors, NameTheFileThePlaceAndWhatWasExpected) {
    Json document = ValidDocument();
    // Builds, spoils and dumps anew for each row, so rows can run in any order or alone.
    GetParam().spoil(document);
    EXPECT_EQ(ErrorOf(document.dump()), GetParam().expected);
}

// Places in the messages count from 0 like array indexes, while level ids count from 1:
// levels[1].boards[1] is the second board of the level whose id is 2. When a rule or its wording
// changes, the message here must change with it, since the comparison covers the complete text.
INSTANTIATE_TEST_SUITE_P(
    MalformedSnippets, LevelContentErrors,
    ::testing::Values(
        MalformedCase{"not an object", [](Json& d) { d = Json::array(); },
                      "content/levels.json: expected an object with \"levels\", found an array of 0"},
        MalformedCase{"no levels", [](Json& d) { d.erase("levels"); },
                      "content/levels.json: levels: missing (expected the array of levels, in play order)"},
        MalformedCase{"empty levels", [](Json& d) { d["levels"] = Json::array(); },
                      "content/levels.json: levels: expected at least one level"},
        MalformedCase{"ids out of order", [](Json& d) { d["levels"][1]["id"] = 5; },
                      "content/levels.json: levels[1].id: expected 2 (levels are numbered 1, 2, \u2026 in file "
                      "order), found 5"},
        MalformedCase{"no name", [](Json& d) { d["levels"][0].erase("name"); },
                      "content/levels.json: levels[0].name: missing (expected the level's name)"},
        MalformedCase{"unknown grid", [](Json& d) { d["levels"][1]["boards"][1]["grid"] = "8x8"; },
                      "content/levels.json: levels[1].boards[1].grid: unknown grid '8x8' (known: 2x2 \u2026 7x7)"},
        MalformedCase{"grid as a number", [](Json& d) { d["levels"][0]["boards"][0]["grid"] = 3; },
                      "content/levels.json: levels[0].boards[0].grid: expected a grid such as \"3x3\" (known: "
                      "2x2 \u2026 7x7), found 3"},
        MalformedCase{"odd place outside the grid", [](Json& d) { d["levels"][0]["boards"][1]["oddPlace"] = 9; },
                      "content/levels.json: levels[0].boards[1].oddPlace: expected \"random\" or a tile index "
                      "from 0 to 8 for the 3x3 grid, found 9"},
        MalformedCase{"odd place as a word", [](Json& d) { d["levels"][0]["boards"][0]["oddPlace"] = "middle"; },
                      "content/levels.json: levels[0].boards[0].oddPlace: expected \"random\" or a tile index "
                      "from 0 to 3 for the 2x2 grid, found 'middle'"},
        MalformedCase{"misspelt field", [](Json& d) { d["levels"][0]["boards"][0]["gird"] = "2x2"; },
                      "content/levels.json: levels[0].boards[0].gird: unknown field (known: same, odd, grid, "
                      "oddPlace, gridColor, backgroundColor, timeBarFillColor, marker, succeedSound, "
                      "failedSound, measure, note)"},
        MalformedCase{"colour channel above 1",
                      [](Json& d) {
                          // Three numbers is an allowed length, so the 1.5 alone is at fault. The
                          // message still describes the find as "an array of 3", because it
                          // reports the value's shape and not the offending channel.
                          d["levels"][0]["buttonColor"] = {1.5, 0, 0};
                      },
                      "content/levels.json: levels[0].buttonColor: expected a colour [r, g, b] or [r, g, b, a] of "
                      "numbers from 0 to 1, found an array of 3"},
        MalformedCase{"absolute picture path",
                      [](Json& d) { d["levels"][0]["boards"][0]["same"]["picture"] = "/tmp/apple.png"; },
                      "content/levels.json: levels[0].boards[0].same.picture: expected a path relative to "
                      "resources/ ending in .png, such as \"levels/03/b02_same.png\", found '/tmp/apple.png'"},
        MalformedCase{"picture path leaving resources",
                      [](Json& d) { d["levels"][0]["button"]["picture"] = "../secret.png"; },
                      "content/levels.json: levels[0].button.picture: expected a path relative to resources/ "
                      "ending in .png, such as \"levels/03/b02_same.png\", found '../secret.png'"},
        MalformedCase{"emoji by name", [](Json& d) { d["levels"][0]["boards"][0]["odd"]["emoji"] = "apple"; },
                      "content/levels.json: levels[0].boards[0].odd.emoji: expected the emoji's code points in "
                      "hexadecimal, such as \"1F34E\" or \"2764 FE0F 200D 1F525\", found 'apple'"},
        MalformedCase{"unknown marker animation",
                      [](Json& d) {
                          // The inner braces form a single key and value, which makes the marker
                          // an object with an animation and no scale.
                          d["levels"][0]["boards"][0]["marker"] = {{"animation", "Smile"}};
                      },
                      "content/levels.json: levels[0].boards[0].marker.animation: unknown animation 'Smile' "
                      "(known: Gem-stone, Heart-red, Heart-broken, Sleep, Heart-fire, Sunglasses-face, "
                      "Collision, See-no-evil-monkey, Poop, Rocket, Plus-sign, Glowing-star)"},
        MalformedCase{"odd picture sharing the same picture's file",
                      [](Json& d) { d["levels"][0]["boards"][0]["odd"]["picture"] = "levels/01/b01_same.png"; },
                      "content/levels.json: levels[0].boards[0].odd.picture: the odd picture needs a path of its "
                      "own, not the same picture's 'levels/01/b01_same.png'"},
        MalformedCase{"odd recipe equal to the same recipe",
                      [](Json& d) { d["levels"][0]["boards"][0]["odd"]["emoji"] = "1F34E"; },
                      "content/levels.json: levels[0].boards[0].odd: the same recipe as the same picture; the odd "
                      "tile would not stand out"},
        MalformedCase{"one path, two recipes",
                      [](Json& d) {
                          // Points the picture at a file that level 1 already uses. On its own
                          // this would be accepted, because both boards start with the same emoji.
                          d["levels"][1]["boards"][0]["same"]["picture"] = "levels/01/b01_same.png";
                          // Makes the recipes disagree, and that turns the shared path into an
                          // error: one file cannot hold two different pictures.
                          d["levels"][1]["boards"][0]["same"]["emoji"] = "1F34C";
                      },
                      "content/levels.json: levels[1].boards[0].same.picture: 'levels/01/b01_same.png' is already "
                      "painted by levels[0].boards[0].same from another recipe (give this picture a path of its "
                      "own)"},
        MalformedCase{"no boards", [](Json& d) { d["levels"][1]["boards"] = Json::array(); },
                      "content/levels.json: levels[1].boards: expected at least one board"},
        MalformedCase{"empty playlist", [](Json& d) { d["levels"][0]["musicPlaylist"] = Json::array(); },
                      "content/levels.json: levels[0].musicPlaylist: expected at least one music track (leave the "
                      "field out to use the game's music)"},
        MalformedCase{"detail of two kinds",
                      [](Json& d) {
                          // Position fields are present and both amounts are within range, so
                          // having two kinds at once is the only thing wrong.
                          d["levels"][0]["boards"][0]["odd"]["details"] =
                              Json::array({Json{{"sticker", "2B50"}, {"shade", 0.5}, {"x", 0.5}, {"y", 0.5}}});
                      },
                      "content/levels.json: levels[0].boards[0].odd.details[0]: expected exactly one of "
                      "\"sticker\" (an emoji), \"shade\" (an amount from -1 to 1) or \"erase\" (true)"},
        MalformedCase{"scale out of range", [](Json& d) { d["levels"][0]["boards"][0]["odd"]["scale"] = 3; },
                      "content/levels.json: levels[0].boards[0].odd.scale: expected a scale from 0.3 to 1.5, "
                      "found 3"}),
    [](const ::testing::TestParamInfo<MalformedCase>& paramInfo) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no
        // levels" becomes "no_levels".
        std::string name;
        for (const char c : std::string(paramInfo.param.what)) {
            // The cast matters because passing a negative char to isalnum is undefined behaviour.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });
