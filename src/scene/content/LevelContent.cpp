/*
 * Turns the text of the levels file into checked level and board records. Read loads the file and
 * hands its text to Parse, which walks the JSON from the levels down through boards, pictures and
 * details, one Parse function per kind of object. Unknown fields are refused before the known ones
 * are read, and the first wrong value ends the parse through ContentNode::Fail, so a LevelContent
 * is returned whole or not at all. One PicturePaths goes through the whole walk and ties each
 * picture path to one recipe. Whether the named pictures and sounds exist is not asked here;
 * GameContent.cpp checks that afterwards from the finished records.
 */
#include "scene/content/LevelContent.h"

#include "effects/NamedAnimations.h"
#include "scene/content/ContentError.h"
#include "scene/content/ContentLimits.h"
#include "scene/content/ContentNode.h"

#include <fstream>
#include <map>
#include <sstream>

namespace zelvoria {

namespace {

constexpr std::string_view kEmojiExpectation =
    "the emoji's code points in hexadecimal, such as \"1F34E\" or \"2764 FE0F 200D 1F525\"";
constexpr std::string_view kPictureExpectation = "a path relative to resources/ ending in .png, such as "
                                                 "\"levels/03/b02_same.png\"";

// Built from the two size constants that ParseGrid loops over, so the message and the accepted
// grids change together.
std::string KnownGrids() {
    return std::to_string(kSmallestGridSize) + "x" + std::to_string(kSmallestGridSize) + " \u2026 " +
           std::to_string(kLargestGridSize) + "x" + std::to_string(kLargestGridSize);
}

std::string KnownAnimations() {
    std::string text;
    for (const NamedAnimation& animation : kNamedAnimations) {
        text += text.empty() ? "" : ", ";
        text += animation.name;
    }
    return text;
}

// Splits the text at white space and reads each piece as one hexadecimal code point, so "2764 FE0F
// 200D 1F525" gives four code points that together make one emoji.
std::u32string ParseEmoji(const ContentNode& node) {
    const std::string text = node.AsNonEmptyText(kEmojiExpectation);
    std::u32string codePoints;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        // A leading "U+" is dropped, so "U+1F34E" reads as "1F34E". The length test leaves a bare
        // "U+" as it is; stoul finds no digits in it and it is refused below.
        if (token.size() > 2 && (token[0] == 'U' || token[0] == 'u') && token[1] == '+') {
            token.erase(0, 2);
        }
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(token, &used, 16);
        } catch (const std::exception&) {
            // stoul throws both when there are no digits and when the number is too large for its
            // type. Either way nothing counts as used, and the test below refuses the piece with
            // the usual message.
            used = 0;
        }
        // stoul stops quietly at the first character that is no hex digit: for "1F34Ez" it uses 5
        // of 6 characters, so the whole length must be compared. Unicode ends at 10FFFF, and D800
        // to DFFF are surrogates, which stand for no character by themselves.
        if (used == 0 || used != token.size() || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            node.Fail("expected " + std::string(kEmojiExpectation) + ", found '" + text + "'");
        }
        codePoints.push_back(static_cast<char32_t>(value));
    }
    // A text of blanks alone yields no piece, so the loop above has refused nothing by then.
    if (codePoints.empty()) {
        node.Fail("expected " + std::string(kEmojiExpectation) + ", found '" + text + "'");
    }
    return codePoints;
}

// Checks the form of the path, not that the file exists. GameContent.cpp appends the result to the
// resources folder, where an absolute path would replace that folder and ".." would lead out of
// it.
std::string ParsePictureReference(const ContentNode& node) {
    const std::string path = node.AsNonEmptyText(kPictureExpectation);
    const std::filesystem::path asPath(path);
    // The length is tested before compare, whose start would wrap round for a text shorter than 4
    // characters; it also refuses a bare ".png". The ending is compared with its case, so "a.PNG"
    // is refused.
    bool usable = asPath.is_relative() && path.find('\\') == std::string::npos && path.size() > 4 &&
                  path.compare(path.size() - 4, 4, ".png") == 0;
    // Whole path components are compared, so "levels/../a.png" is refused while a name that merely
    // contains dots, such as "a..b.png", passes.
    for (const auto& part : asPath) {
        if (part == ".." || part == ".") {
            usable = false;
        }
    }
    if (!usable) {
        node.Fail("expected " + std::string(kPictureExpectation) + ", found '" + path + "'");
    }
    return path;
}

PictureDetail ParseDetail(const ContentNode& node) {
    node.ExpectObject("a detail object with one of \"sticker\", \"shade\" or \"erase\"");
    node.RejectUnknownFields({"sticker", "shade", "erase", "x", "y", "size"});
    // Counts the kinds present: none gives 0, a sticker together with a shade gives 2, and both
    // are refused. The branches below rely on this: they test for a sticker, then a shade, and
    // take whatever is left as an erase.
    const int kinds = int(node.Has("sticker")) + int(node.Has("shade")) + int(node.Has("erase"));
    if (kinds != 1) {
        node.Fail("expected exactly one of \"sticker\" (an emoji), \"shade\" (an amount from -1 to 1) or "
                  "\"erase\" (true)");
    }
    PictureDetail detail;
    if (auto sticker = node.Optional("sticker")) {
        detail.kind = PictureDetailKind::Sticker;
        detail.sticker = ParseEmoji(*sticker);
    } else if (auto shade = node.Optional("shade")) {
        detail.kind = PictureDetailKind::Shade;
        detail.amount = static_cast<float>(shade->AsNumber(-1.0, 1.0, "an amount from -1 (black) to 1 (white)"));
    } else {
        const ContentNode erase = node.Require("erase", "true");
        // "erase": false is refused instead of being read as no detail, since the entry would
        // otherwise still carry a place and perhaps a size for nothing.
        if (!erase.AsFlag()) {
            erase.Fail("expected true (leave the detail out to keep the picture whole), found false");
        }
        detail.kind = PictureDetailKind::Erase;
    }
    constexpr std::string_view placeExpectation = "a number from 0 to 1 (a fraction of the picture)";
    detail.x = static_cast<float>(node.Require("x", placeExpectation).AsNumber(0.0, 1.0, placeExpectation));
    detail.y = static_cast<float>(node.Require("y", placeExpectation).AsNumber(0.0, 1.0, placeExpectation));
    constexpr std::string_view sizeExpectation = "a size from 0.05 to 1 (a fraction of the picture's width)";
    // Unlike x and y, the size may be left out; the detail then keeps the default that
    // PictureDetail gives it.
    if (auto size = node.Optional("size")) {
        detail.size = static_cast<float>(size->AsNumber(0.05, 1.0, sizeExpectation));
    }
    return detail;
}

// A picture entry: its path and the recipe the generator paints it from.
std::pair<std::string, PictureRecipe> ParsePicture(const ContentNode& node) {
    node.ExpectObject("a picture: an object with \"picture\" and \"emoji\"");
    node.RejectUnknownFields(
        {"picture", "emoji", "size", "scale", "rotate", "mirror", "flip", "hue", "lightness", "details"});
    // The path is kept apart from the recipe, so ParseBoard and PicturePaths can compare how two
    // pictures are painted whatever their paths are.
    std::string path = ParsePictureReference(node.Require("picture", kPictureExpectation));
    // Optional fields left out below keep the defaults of PictureRecipe; a value that is given
    // must lie within its range and is not clamped to it.
    PictureRecipe recipe;
    recipe.emoji = ParseEmoji(node.Require("emoji", kEmojiExpectation));
    if (auto size = node.Optional("size")) {
        recipe.size = size->AsInteger(16, ContentLimits::kPictureSide,
                                      "a side in pixels from 16 to " + std::to_string(ContentLimits::kPictureSide));
    }
    if (auto scale = node.Optional("scale")) {
        recipe.scale = static_cast<float>(scale->AsNumber(0.3, 1.5, "a scale from 0.3 to 1.5"));
    }
    if (auto rotate = node.Optional("rotate")) {
        recipe.rotate = static_cast<float>(rotate->AsNumber(-360.0, 360.0, "degrees from -360 to 360"));
    }
    if (auto mirror = node.Optional("mirror")) {
        recipe.mirror = mirror->AsFlag();
    }
    if (auto flip = node.Optional("flip")) {
        recipe.flip = flip->AsFlag();
    }
    if (auto hue = node.Optional("hue")) {
        recipe.hue = static_cast<float>(hue->AsNumber(-180.0, 180.0, "degrees from -180 to 180"));
    }
    if (auto lightness = node.Optional("lightness")) {
        recipe.lightness =
            static_cast<float>(lightness->AsNumber(-100.0, 100.0, "a CIELAB lightness from -100 to 100"));
    }
    if (auto details = node.Optional("details")) {
        for (const ContentNode& detail :
             details->Items("an array of details", ContentLimits::kPictureDetails, "details")) {
            recipe.details.push_back(ParseDetail(detail));
        }
    }
    return {std::move(path), std::move(recipe)};
}

// Compares the text with the spelling of each known size, so "3x3" returns 3 while "3X3", "03x3"
// and "3x4" are refused. Fail does not return, which is why no return follows it at the end.
int ParseGrid(const ContentNode& node) {
    const std::string expectation = "a grid such as \"3x3\" (known: " + KnownGrids() + ")";
    const std::string text = node.AsText(expectation);
    for (int size = kSmallestGridSize; size <= kLargestGridSize; ++size) {
        if (text == std::to_string(size) + "x" + std::to_string(size)) {
            return size;
        }
    }
    node.Fail("unknown grid '" + text + "' (known: " + KnownGrids() + ")");
}

// Looks at the form of the name alone. That the catalogue has the sound, and in the right table
// for music or an effect, is checked by ContentChecker::Sound once the files are read.
std::string ParseSoundName(const ContentNode& node) {
    return node.AsNonEmptyText("a sound's name from content/sounds.json, such as \"correct_1\"");
}

// Every picture path is painted once, so two entries may share a path only with the same recipe.
class PicturePaths {
public:
    // The first entry to name a path keeps the claim. A later one passes with an equal recipe and
    // the same use, so boards can share a picture; a level button and a board tile cannot share a
    // path even when their recipes are equal.
    void Claim(const ContentNode& entry, const std::string& path, const PictureRecipe& recipe, bool button) {
        const auto [it, inserted] = _claims.try_emplace(path, Painted{entry.Place(), recipe, button});
        if (!inserted && (it->second.recipe != recipe || it->second.button != button)) {
            // The entry's picture field is fetched again so that the problem is reported at that
            // field; the message also names the place of the first claim.
            entry.Require("picture", kPictureExpectation)
                .Fail("'" + path + "' is already painted by " + it->second.place +
                      " from another recipe (give this picture a path of its own)");
        }
    }

private:
    struct Painted {
        std::string place;
        PictureRecipe recipe;
        bool button;
    };
    std::map<std::string, Painted> _claims;
};

// [visible pixels, share of the tile, mean difference, mean lightness difference, core pixels,
//  core's share of the tile, core's mean difference]
VisionMeasure ParseVisionMeasure(const ContentNode& node) {
    constexpr std::string_view expectation =
        "[visible pixels, share of the tile, mean difference, mean lightness difference, core pixels, core share, "
        "core mean difference]";
    const std::vector<ContentNode> figures = node.Items(expectation, 7, "figures");
    // The figures are told apart by position alone and read up to index 6 below, so a shorter list
    // has to be refused first.
    if (figures.size() != 7) {
        node.Fail("expected " + std::string(expectation) + ", found " + std::to_string(figures.size()) + " figures");
    }
    VisionMeasure seen;
    // 1 << 24 is 16777216, which equals 4096 x 4096, the pixels of the largest tile side that
    // ParseMeasure accepts.
    seen.visiblePixels = figures[0].AsInteger(0, 1 << 24, "a number of pixels");
    seen.share = figures[1].AsNumber(0.0, 1.0, "a share from 0 to 1");
    seen.meanDifference = figures[2].AsNumber(0.0, 200.0, "a CIEDE2000 difference");
    seen.meanLightness = figures[3].AsNumber(0.0, 100.0, "a lightness difference");
    seen.corePixels = figures[4].AsInteger(0, 1 << 24, "a number of pixels");
    seen.coreShare = figures[5].AsNumber(0.0, 1.0, "a share from 0 to 1");
    seen.coreDifference = figures[6].AsNumber(0.0, 200.0, "a CIEDE2000 difference");
    return seen;
}

// Takes the measure as written in the file; its figures are held to their ranges but not worked
// out again from the recipes.
BoardMeasure ParseMeasure(const ContentNode& node) {
    node.ExpectObject("a measure: an object with \"tile\", \"d\", \"faint\" and the figures of each vision");
    node.RejectUnknownFields({"tile", "d", "faint", "normal", "protanopia", "deuteranopia", "tritanopia"});
    BoardMeasure measure;
    measure.tileSide = node.Require("tile", "the tile's side in pixels").AsInteger(1, 4096, "a side in pixels");
    measure.difficulty = node.Require("d", "the difficulty").AsNumber(-30.0, 30.0, "a difficulty from -30 to 30");
    measure.faintShare = node.Require("faint", "a share").AsNumber(0.0, 1.0, "a share from 0 to 1");
    // VisionName gives both the field to read and, through the enum's value, its slot. A vision
    // added to kVisions also needs its name in the list of known fields above, or its field would
    // be refused as unknown.
    for (Vision v : kVisions) {
        measure.vision[std::size_t(v)] = ParseVisionMeasure(node.Require(VisionName(v), "the figures seen"));
    }
    return measure;
}

BoardRecord ParseBoard(const ContentNode& node, PicturePaths& paths) {
    node.ExpectObject("a board: an object with \"same\", \"odd\" and \"grid\"");
    // "note" is accepted here, as it is on a level and at the root, but its value is not read.
    node.RejectUnknownFields({"same", "odd", "grid", "oddPlace", "gridColor", "backgroundColor", "timeBarFillColor",
                              "marker", "succeedSound", "failedSound", "measure", "note"});
    BoardRecord board;
    const ContentNode same = node.Require("same", "the same tiles' picture");
    const ContentNode odd = node.Require("odd", "the odd tile's picture");
    std::tie(board.puzzleSameObjectSpriteReference, board.sameRecipe) = ParsePicture(same);
    std::tie(board.puzzleOddObjectSpriteReference, board.oddRecipe) = ParsePicture(odd);
    // This has to come before the claims: two equal paths with equal recipes would pass
    // PicturePaths, and with different recipes they would be reported there as a clash instead of
    // in these words.
    if (board.puzzleOddObjectSpriteReference == board.puzzleSameObjectSpriteReference) {
        odd.Require("picture", kPictureExpectation)
            .Fail("the odd picture needs a path of its own, not the same picture's '" +
                  board.puzzleSameObjectSpriteReference + "'");
    }
    // Catches the same painting under two different paths, which the path test above lets through.
    if (board.oddRecipe == board.sameRecipe) {
        odd.Fail("the same recipe as the same picture; the odd tile would not stand out");
    }
    paths.Claim(same, board.puzzleSameObjectSpriteReference, board.sameRecipe, false);
    paths.Claim(odd, board.puzzleOddObjectSpriteReference, board.oddRecipe, false);

    // The grid is read before oddPlace, because the highest tile index depends on it: a 3x3 grid
    // has 9 tiles, so the last index is 8.
    board.gridSize = ParseGrid(node.Require("grid", "a grid such as \"3x3\" (known: " + KnownGrids() + ")"));

    if (auto place = node.Optional("oddPlace")) {
        const int last = board.TileCount() - 1;
        const std::string expectation =
            "\"random\" or a tile index from 0 to " + std::to_string(last) + " for the " + board.GridName() + " grid";
        // Leaving oddPlace out and writing "random" come to the same: both keep the defaults of
        // BoardRecord. A number turns random placing off and fixes the tile. An index in quotes,
        // such as "4", counts as text and is refused.
        if (place->Value().is_string()) {
            if (place->AsText(expectation) != "random") {
                place->Fail("expected " + expectation + ", found " + ContentNode::Describe(place->Value()));
            }
        } else {
            board.placePuzzleOddObjectRandomly = false;
            board.puzzleOddObjectIndex = place->AsInteger(0, last, expectation);
        }
    }
    if (auto color = node.Optional("gridColor")) {
        board.customPuzzleObjectsGridColor = color->AsColor();
    }
    if (auto color = node.Optional("backgroundColor")) {
        board.customBackgroundColor = color->AsColor();
    }
    if (auto color = node.Optional("timeBarFillColor")) {
        board.customImageTimeBarFillColor = color->AsColor();
    }
    if (auto marker = node.Optional("marker")) {
        marker->ExpectObject("a marker: an object with \"animation\" and optionally \"scale\"");
        marker->RejectUnknownFields({"animation", "scale"});
        const std::string expectation = "a named animation (known: " + KnownAnimations() + ")";
        const ContentNode animation = marker->Require("animation", expectation);
        std::string name = animation.AsText(expectation);
        // The frame count serves here as the test for whether the name is known; the count itself
        // is not kept.
        if (!NamedAnimationFrameCount(name)) {
            animation.Fail("unknown animation '" + name + "' (known: " + KnownAnimations() + ")");
        }
        board.customPuzzleOddObjectImageMarkerGif = std::move(name);
        if (auto scale = marker->Optional("scale")) {
            board.customPuzzleOddObjectImageMarkerScaleFactor =
                static_cast<float>(scale->AsNumber(0.1, 5.0, "a scale factor from 0.1 to 5"));
        }
    }
    if (auto sound = node.Optional("succeedSound")) {
        board.customFindOddSucceedSound = ParseSoundName(*sound);
    }
    if (auto sound = node.Optional("failedSound")) {
        board.customFindOddFailedSound = ParseSoundName(*sound);
    }
    if (auto measure = node.Optional("measure")) {
        board.measure = ParseMeasure(*measure);
    }
    return board;
}

// The index is the level's place in the file counted from 0, and its id must be one more.
// Inserting a level in the middle therefore means renumbering those after it.
LevelRecord ParseLevel(const ContentNode& node, std::size_t index, PicturePaths& paths) {
    node.ExpectObject("a level: an object with \"id\", \"name\", \"button\" and \"boards\"");
    node.RejectUnknownFields({"id", "name", "button", "buttonColor", "textColor", "newLevel", "musicPlaylist",
                              "backgroundColor", "boardTime", "boards", "note"});
    LevelRecord level;
    const auto expectedId = static_cast<std::int32_t>(index + 1);
    const std::string idExpectation = std::to_string(expectedId) + " (levels are numbered 1, 2, \u2026 in file order)";
    const ContentNode id = node.Require("id", idExpectation);
    // The type is tested before get, so a text or 1.0 is refused with the message below. The value
    // is compared in 64 bits, since 4294967297 cut down to 32 bits would pass for 1.
    if (!id.Value().is_number_integer() || id.Value().get<std::int64_t>() != expectedId) {
        id.Fail("expected " + idExpectation + ", found " + ContentNode::Describe(id.Value()));
    }
    level.puzzleLevelId = expectedId;
    level.puzzleLevelName = node.Require("name", "the level's name").AsNonEmptyText("the level's name");

    const ContentNode button = node.Require("button", "the level button's picture");
    std::tie(level.puzzleLevelSpriteReference, level.buttonRecipe) = ParsePicture(button);
    // The button claims its path before the level's boards are parsed, so when one of them clashes
    // with it the problem is reported at the board.
    paths.Claim(button, level.puzzleLevelSpriteReference, level.buttonRecipe, true);

    if (auto color = node.Optional("buttonColor")) {
        level.puzzleLevelColor = color->AsColor();
    }
    if (auto color = node.Optional("textColor")) {
        level.puzzleLevelTextColor = color->AsColor();
    }
    if (auto flag = node.Optional("newLevel")) {
        level.newLevel = flag->AsFlag();
    }
    if (auto playlist = node.Optional("musicPlaylist")) {
        std::vector<std::string> names;
        for (const ContentNode& entry :
             playlist->Items("an array of music track names", ContentLimits::kSoundList, "tracks")) {
            names.push_back(ParseSoundName(entry));
        }
        // An empty playlist is refused so that a playlist that is set holds at least one track;
        // leaving the field out is the way to have none.
        if (names.empty()) {
            playlist->Fail("expected at least one music track (leave the field out to use the game's music)");
        }
        level.customBackgroundMusicPlaylist = std::move(names);
    }
    if (auto color = node.Optional("backgroundColor")) {
        level.customBackgroundColor = color->AsColor();
    }
    if (auto time = node.Optional("boardTime")) {
        level.customMaxTime = static_cast<float>(time->AsNumber(3.0, 120.0, "seconds per board, from 3 to 120"));
    }
    const ContentNode boards = node.Require("boards", "the level's boards, in play order");
    const std::vector<ContentNode> items = boards.Items("an array of boards", ContentLimits::kBoardsPerLevel, "boards");
    level.puzzleLevelDataList.reserve(items.size());
    for (const ContentNode& board : items) {
        level.puzzleLevelDataList.push_back(ParseBoard(board, paths));
    }
    if (level.puzzleLevelDataList.empty()) {
        boards.Fail("expected at least one board");
    }
    return level;
}

} // namespace

LevelContent LevelContent::Read(const std::filesystem::path& file) {
    return Parse(ReadContentFile(file, "the levels file"), ContentFileLabel(file));
}

// Works on text alone, with the label used for the places in messages, so content can be parsed
// without a file.
LevelContent LevelContent::Parse(std::string_view text, std::string_view fileLabel) {
    const ContentNode::Json document = ContentNode::ParseDocument(text, fileLabel);
    const ContentNode root(document, "", fileLabel);
    root.ExpectObject("an object with \"levels\"");
    root.RejectUnknownFields({"levels", "note"});
    const ContentNode levels = root.Require("levels", "the array of levels, in play order");
    LevelContent content;
    // Shared by all levels, so a path used in level 1 with one recipe is refused in level 5 with
    // another.
    PicturePaths paths;
    const std::vector<ContentNode> items = levels.Items("an array of levels", ContentLimits::kLevels, "levels");
    std::size_t boards = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        content._puzzleLevels.push_back(ParseLevel(items[i], i, paths));
        boards += content._puzzleLevels.back().puzzleLevelDataList.size();
        // The limit per level alone would still allow kLevels times kBoardsPerLevel boards. The
        // sum is tested after each level, so parsing stops at the first level that goes over, and
        // the message gives the count up to there.
        if (boards > ContentLimits::kBoards) {
            levels.Fail(std::to_string(boards) + " boards in the first " + std::to_string(i + 1) + " levels, " +
                        OverTheLimit(ContentLimits::kBoards, "boards in all"));
        }
    }
    if (content._puzzleLevels.empty()) {
        levels.Fail("expected at least one level");
    }
    return content;
}

// Adds up the boards afresh on each call. Parse has held the total to ContentLimits::kBoards.
int LevelContent::BoardCount() const {
    int count = 0;
    for (const LevelRecord& level : _puzzleLevels) {
        count += static_cast<int>(level.puzzleLevelDataList.size());
    }
    return count;
}

// Keeps the last folder and the file name: "/games/content/levels.json" becomes
// "content/levels.json", and a bare "levels.json" stays as it is. generic_string writes "/" on
// every platform, so the messages read the same everywhere.
std::string ContentFileLabel(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().filename();
    return folder.empty() ? file.filename().generic_string() : (folder / file.filename()).generic_string();
}

std::string ReadContentFile(const std::filesystem::path& file, std::string_view expectation) {
    // Opened as binary so that the bytes arrive as stored; text mode on Windows would change line
    // ends.
    std::ifstream stream(file, std::ios::binary);
    std::error_code error;
    // An open stream is not proof enough, since on some platforms a folder can be opened as one;
    // the second test refuses it.
    if (!stream || !std::filesystem::is_regular_file(file, error)) {
        throw ContentError(ContentFileLabel(file) + ": cannot be read (expected " + std::string(expectation) + " at " +
                           file.string() + ")");
    }
    // The size is asked before anything is read, so a run-away file costs nothing.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (!error && bytes > ContentLimits::kFileBytes) {
        throw ContentError(ContentFileLabel(file) + ": " + std::to_string(bytes) + " bytes, " +
                           OverTheLimit(ContentLimits::kFileBytes, "bytes for a content file"));
    }
    std::ostringstream text;
    // An empty file sets the fail bit of the output stream, as no character is copied, but str()
    // still gives an empty text. What to make of that is left to the caller's parser.
    text << stream.rdbuf();
    return text.str();
}

} // namespace zelvoria
