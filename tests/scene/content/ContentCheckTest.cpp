/*
 * Runs the whole content check on a small temporary content folder and judges its exit status,
 * report and error text. The fixture lays down files that pass, with one level of two boards; a
 * test then spoils a picture, a board, the level or the configuration. Run writes levels.json from
 * the members and calls the check, so changes to the members count only from the next Run, while
 * pictures and other files are written at once. Pictures are painted by functions from pixel to
 * colour, so the difference between two of them is known.
 */
#include "scene/content/ContentCheck.h"

#include "ContentTestFolder.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/ColourScience.h"
#include "scene/content/LuminanceDifference.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using zelvoria::RunContentCheck;
using zelvoria::testing::ContentTestFolder;
using Json = nlohmann::ordered_json;

namespace {

using Rgba = std::array<Uint8, 4>;
// Side of the small painted pictures. The check scales them to the tile, so one picture pixel is
// about 7.5 screen pixels wide on a 2x2 board (239 / 32).
constexpr int kSize = 32;

// A bright disc in the left half: mirrored, it sits in the right half.
Rgba LeftDisc(int x, int y) {
    // The centre is (8, 16) and the radius just under 6, so the disc covers columns 3 to 13 and
    // its mirror image columns 18 to 28: the two do not overlap, and both places change.
    const int dx = x - kSize / 4, dy = y - kSize / 2;
    return dx * dx + dy * dy < 36 ? Rgba{250, 210, 80, 255} : Rgba{0, 0, 0, 0};
}
Rgba RightDisc(int x, int y) { return LeftDisc(kSize - 1 - x, y); }
// A full-tile red and a green of the same luminance: tellable apart only by colour.
Rgba Red(int, int) { return {200, 40, 40, 255}; }
// Tries all 256 green levels, with red and blue held at 40, and keeps the one whose relative
// luminance is nearest the red's. A tie keeps the lower level, as the comparison is strict.
Rgba EqualLuminanceGreen(int, int) {
    const double red = zelvoria::RelativeLuminance(200 / 255.0f, 40 / 255.0f, 40 / 255.0f);
    int best = 0;
    for (int g = 0; g < 256; ++g) {
        const auto y = [&](int v) { return zelvoria::RelativeLuminance(40 / 255.0f, float(v) / 255.0f, 40 / 255.0f); };
        if (std::abs(y(g) - red) < std::abs(y(best) - red)) {
            best = g;
        }
    }
    return {40, Uint8(best), 40, 255};
}

// The index counts from 1 and names the picture files, while the boards array counts from 0:
// Board(2, ...) becomes boards[1] and uses b2_same.png and b2_odd.png.
Json Board(int index, const std::string& grid) {
    const std::string prefix = "levels/01/b" + std::to_string(index);
    return Json{{"same", {{"picture", prefix + "_same.png"}, {"emoji", "1F34E"}}},
                {"odd", {{"picture", prefix + "_odd.png"}, {"emoji", "1F34E"}, {"mirror", true}}},
                {"grid", grid}};
}

// One level: board 1 is always good, board 2 is the one a case spoils.
class ContentCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The other files the game reads, as small as they can be.
        _folder.WriteContent("configuration.json", R"({"gameManager": {}, "gameConfiguration": {}})");
        std::filesystem::copy_file(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "ads.json",
                                   _folder.Content() / "ads.json");
        // The catalogue lists yay alone, so any other sound a test names has to be reported.
        _folder.WriteContent("sounds.json", R"({"sounds": {
            "yay": {"file": "sounds/yay.wav", "length": 0.08, "role": "customFindOddSucceedSound"}}})");
        std::filesystem::create_directories(_folder.Resources() / "sounds");
        std::filesystem::copy_file(std::filesystem::path(ZELVORIA_RESOURCES_DIR) / "sounds" / "button_click.wav",
                                   _folder.Resources() / "sounds" / "yay.wav");
        _folder.CopyTheGamesClips();
        // The grids go from 2x2 to 3x3 because the check refuses a level whose boards get easier
        // in play order.
        _boards = Json::array({Board(1, "2x2"), Board(2, "3x3")});
        _folder.WritePicture("levels/01/button.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b1_same.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b1_odd.png", kSize, RightDisc);
        _folder.WritePicture("levels/01/b2_same.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b2_odd.png", kSize, RightDisc);
    }

    static Json Level(int id, const Json& boards) {
        return Json{{"id", id},
                    {"name", "Test"},
                    {"button", {{"picture", "levels/01/button.png"}, {"emoji", "1F34E"}}},
                    {"boards", boards}};
    }

    // Builds levels.json anew on each call, so a test can change a board and run again. Level 1
    // comes first, which makes the first of _moreLevels levels[1] in messages. Both streams are
    // emptied and hold the last run only.
    int Run() {
        Json level = Level(1, _boards);
        // Extras go in last, so they can also replace a key of level 1; the other levels get none.
        for (auto it = _levelExtras.begin(); it != _levelExtras.end(); ++it) {
            level[it.key()] = it.value();
        }
        Json levels = Json::array({level});
        for (const Json& more : _moreLevels) {
            levels.push_back(more);
        }
        _folder.WriteContent("levels.json", Json{{"levels", levels}}.dump(2));
        _out.str("");
        _err.str("");
        return RunContentCheck(_folder.Content(), _folder.Resources(), _out, _err);
    }

    ContentTestFolder _folder;
    Json _boards;
    Json _levelExtras = Json::object();
    std::vector<Json> _moreLevels;
    std::ostringstream _out;
    std::ostringstream _err;
};

} // namespace

TEST_F(ContentCheckFixture, GoodBoardsPassWithALinePerBoardAndASummary) {
    const auto same = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b1_same.png");
    const auto odd = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b1_odd.png");
    ASSERT_TRUE(same && odd);
    EXPECT_GT(zelvoria::MeanLuminanceDifference(*same, *odd, {0.18f, 0.20f, 0.26f, 1}),
              zelvoria::kMinimumLuminanceDifference);
    EXPECT_EQ(Run(), 0) << _err.str();
    EXPECT_EQ(_err.str(), "");
    const std::string out = _out.str();
    EXPECT_NE(out.find("level  1 board  1  grid 2x2   4 tiles  mirrored  d "), std::string::npos) << out;
    EXPECT_NE(out.find("level  1 board  2  grid 3x3   9 tiles  mirrored  d "), std::string::npos) << out;
    EXPECT_NE(out.find(" visible "), std::string::npos) << out;
    EXPECT_NE(out.find("protan/deutan/tritan "), std::string::npos) << out;
    EXPECT_NE(out.find("  core "), std::string::npos) << out;
    EXPECT_NE(out.find("protan/deutan/tritan core "), std::string::npos) << out;
    EXPECT_NE(out.find("content check: 1 level, 2 boards; d from "), std::string::npos) << out;
    EXPECT_NE(out.find("; first 3x3 at board 2 (level 1 board 2), first 5x5 none, first 7x7 none; "), std::string::npos)
        << out;
    // Both boards show the same discs, but the 3x3 one has smaller tiles and more of them, which
    // makes it the hardest.
    EXPECT_NE(out.find("(hardest level 1 board 2); worst board level 1 board 2 ("), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 5), ": ok\n") << out;
}

TEST_F(ContentCheckFixture, AMissingPictureFailsNamingTheBoard) {
    std::filesystem::remove(_folder.Resources() / "levels/01/b2_odd.png");
    EXPECT_NE(Run(), 0);
    // The path counts from 0 and the words in brackets from 1, so levels[0].boards[1] is level 1
    // board 2.
    EXPECT_NE(_err.str().find("content/levels.json: levels[0].boards[1] (level 1 board 2): the odd picture "
                              "'levels/01/b2_odd.png' is not found in "),
              std::string::npos)
        << _err.str();
    EXPECT_NE(_out.str().find("level  1 board  2  grid 3x3   9 tiles  pictures missing  FAIL"), std::string::npos)
        << _out.str();
    EXPECT_NE(_out.str().find(": 1 problem\n"), std::string::npos) << _out.str();
}

TEST_F(ContentCheckFixture, AMissingButtonPictureFailsNamingTheLevel) {
    std::filesystem::remove(_folder.Resources() / "levels/01/button.png");
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("levels[0] (level 1): the button picture 'levels/01/button.png' is not found"),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, AnInvalidGridFailsNamingTheBoard) {
    _boards[1]["grid"] = "8x8";
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(_err.str(),
              "content/levels.json: levels[0].boards[1].grid: unknown grid '8x8' (known: 2x2 \u2026 7x7)\n");
}

TEST_F(ContentCheckFixture, AFixedOddPlaceOutsideTheGridFailsNamingTheBoard) {
    // A 3x3 grid numbers its tiles 0 to 8, so 9 is the first index outside it.
    _boards[1]["oddPlace"] = 9;
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(_err.str(), "content/levels.json: levels[0].boards[1].oddPlace: expected \"random\" or a tile index "
                          "from 0 to 8 for the 3x3 grid, found 9\n");
}

TEST_F(ContentCheckFixture, AFixedOddPlaceOnTheGridsLastTilePasses) {
    _boards[1]["oddPlace"] = 8;
    EXPECT_EQ(Run(), 0) << _err.str();
}

TEST_F(ContentCheckFixture, IdenticalPicturesFailNamingTheBoard) {
    _folder.WritePicture("levels/01/b2_odd.png", kSize, LeftDisc);
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("content/levels.json: levels[0].boards[1] (level 1 board 2): only 0 pixels of the odd "
                              "tile differ visibly (CIEDE2000 above 3.0), at least 150 needed [mirrored  d "),
              std::string::npos)
        << _err.str();
    // d is the natural logarithm of the number of tiles over the core's pixels, and an empty core
    // counts as one pixel: ln(9 / 1) = 2.197, printed as 2.20.
    EXPECT_NE(_out.str().find("level  1 board  2  grid 3x3   9 tiles  mirrored  d 2.20  visible 0 px"),
              std::string::npos)
        << _out.str();
    EXPECT_NE(_out.str().find("  FAIL\n"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("level  1 board  1  grid 2x2   4 tiles  mirrored  d "), std::string::npos);
}

TEST_F(ContentCheckFixture, AHueOnlyDifferenceFailsNamingTheBoard) {
    // The whole tile changes colour, so there are visible pixels in plenty and the refusal has to
    // come from their lightness.
    _folder.WritePicture("levels/01/b2_same.png", kSize, Red);
    _folder.WritePicture("levels/01/b2_odd.png", kSize, EqualLuminanceGreen);
    const auto same = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b2_same.png");
    const auto odd = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b2_odd.png");
    ASSERT_TRUE(same && odd);
    EXPECT_LT(zelvoria::MeanLuminanceDifference(*same, *odd, {1, 1, 1, 1}), zelvoria::kMinimumLuminanceDifference);
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("levels[0].boards[1] (level 1 board 2): the visible pixels differ in lightness by a "
                              "mean of 0."),
              std::string::npos)
        << _err.str();
    EXPECT_NE(_err.str().find("make it show in brightness too"), std::string::npos);
}

TEST_F(ContentCheckFixture, ADifferenceThatVanishesOnTheDarkBoardFails) {
    // Black on transparent against black on nothing: plain on the light board, invisible on the dark one.
    _folder.WriteContent("configuration.json",
                         R"({"gameManager": {}, "gameConfiguration": {"darkModeOffPuzzleObjectsGridColor": [1, 1, 1, 1],
                             "darkModeOnPuzzleObjectsGridColor": [0, 0, 0, 1]}})");
    // A full black tile against an empty one: every pixel changes on the white board and none on
    // the black. The board colour on which the odd tile shows least decides, hence the 0 pixels.
    _folder.WritePicture("levels/01/b2_same.png", kSize, [](int, int) { return Rgba{0, 0, 0, 255}; });
    _folder.WritePicture("levels/01/b2_odd.png", kSize, [](int, int) { return Rgba{0, 0, 0, 0}; });
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("levels[0].boards[1] (level 1 board 2): only 0 pixels of the odd tile differ visibly"),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, SoundsNamedByTheLevelsMustBeInTheCatalogue) {
    // yay is in the catalogue and boo is not. The error text is compared whole, so yay must raise
    // no complaint.
    _boards[0]["succeedSound"] = "yay";
    _boards[1]["failedSound"] = "boo";
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(_err.str(), "content/levels.json: levels[0].boards[1] (level 1 board 2): sound 'boo' is not in "
                          "content/sounds.json\n");
}

TEST_F(ContentCheckFixture, TheConfigurationsSoundsMustBeInTheCatalogueToo) {
    _folder.WriteContent("configuration.json",
                         R"({"gameManager": {}, "gameConfiguration": {"buttonClickedSound": "click"}})");
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(_err.str(), "content/configuration.json: gameConfiguration.buttonClickedSound: sound 'click' is not in "
                          "content/sounds.json\n");
    EXPECT_NE(_out.str().find(": 1 problem\n"), std::string::npos) << _out.str();
}

// Uses a folder of its own instead of the fixture and writes no levels.json into it. The report is
// then one line, without board rows or a summary.
TEST(ContentCheck, AnUnreadableLevelsFileFails) {
    ContentTestFolder folder;
    std::ostringstream out, err;
    EXPECT_NE(RunContentCheck(folder.Content(), folder.Resources(), out, err), 0);
    EXPECT_NE(err.str().find("content/levels.json: cannot be read"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "content check: failed, the content cannot be read\n");
}

namespace {

// A bar with a knob at one end: no symmetry at all, so every turn shows.
Rgba Bar(double x, double y) {
    // The bar spans columns 5 to 26 and rows 13 to 18; the knob, centred on (7, 10) with radius 3,
    // sits on its left end. Coordinates are fractional so that a turned picture can sample between
    // pixels.
    const bool bar = x >= 5 && x < 27 && y >= 13 && y < 19;
    const bool knob = (x - 7) * (x - 7) + (y - 10) * (y - 10) < 9;
    return bar ? Rgba{40, 90, 200, 255} : (knob ? Rgba{220, 60, 40, 255} : Rgba{0, 0, 0, 0});
}

// The bar turned clockwise by degrees about the picture's centre (pixel centres sampled).
std::function<Rgba(int, int)> TurnedBar(double degrees) {
    // Goes from each painted pixel back to the point of the upright bar it shows, by the opposite
    // turn about (16, 16), so no pixel is left unpainted. At 90 degrees pixel (16, 5) takes its
    // colour from (5, 15), the bar's left end, which has thus moved to the top.
    return [degrees](int x, int y) {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        // Half a pixel is added to measure from pixel centres and taken off again after the turn,
        // since Bar works in pixel indices. Without it the picture would shift as it turned.
        const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
        return Bar(kSize / 2.0 + std::cos(a) * dx + std::sin(a) * dy - 0.5,
                   kSize / 2.0 - std::sin(a) * dx + std::cos(a) * dy - 0.5);
    };
}

// A large centred disc with a speck off to the left: mirrored, only the speck moves.
Rgba DiscWithSpeck(int x, int y) {
    // Distances are doubled to stay whole numbers, as the centre lies between pixels 15 and 16:
    // column 15 gives -1 and column 16 gives 1. The radius of 14 becomes 28, and 4 * 196 is its
    // square.
    const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
    // The speck is tested first because it lies inside the disc. It is 2 x 2 pixels, in columns 7
    // and 8, which mirror to 24 and 23.
    if (x >= 7 && x < 9 && y >= 15 && y < 17) {
        return {30, 30, 30, 255};
    }
    return dx * dx + dy * dy < 4 * 196 ? Rgba{250, 200, 60, 255} : Rgba{0, 0, 0, 0};
}

// A colour that people with deuteranopia cannot tell from the disc's, yet others can.
Rgba DeuteranopeTwin(Rgba of) {
    using namespace zelvoria;
    // Searches 52 levels per channel, 140608 colours in all. Of those within a CIEDE2000 of 1.0 of
    // the base under simulated deuteranopia, the one farthest from it to normal vision wins; if
    // there is none, the base itself comes back.
    const Srgb base{of[0] / 255.0, of[1] / 255.0, of[2] / 255.0};
    const Lab baseSeen = SrgbToLab(SimulateVision(base, Vision::Deuteranopia));
    const Lab baseNormal = SrgbToLab(base);
    Rgba best = of;
    double widest = 0.0;
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                const Srgb c{r / 255.0, g / 255.0, b / 255.0};
                if (Ciede2000(SrgbToLab(SimulateVision(c, Vision::Deuteranopia)), baseSeen) > 1.0) {
                    continue;
                }
                const double normal = Ciede2000(SrgbToLab(c), baseNormal);
                if (normal > widest) {
                    widest = normal;
                    best = {Uint8(r), Uint8(g), Uint8(b), 255};
                }
            }
        }
    }
    return best;
}

// The angle is only what the board says of its odd picture. The picture is painted separately, so
// a test has to keep the two in step or part them on purpose.
Json TurnBoard(const std::string& prefix, double degrees) {
    return Json{{"same", {{"picture", prefix + "_same.png"}, {"emoji", "1F6F9"}}},
                {"odd", {{"picture", prefix + "_odd.png"}, {"emoji", "1F6F9"}, {"rotate", degrees}}},
                {"grid", "3x3"}};
}

} // namespace

TEST_F(ContentCheckFixture, TurnsCloseToUprightOrToThePicturesSymmetryAreRefused) {
    struct Case {
        double degrees;
        bool fair;
    };
    // The direction of the turn must not matter: 4 degrees either way is under the 12 needed,
    // while 20 and -30 are over it.
    for (const Case c : {Case{4, false}, Case{-4, false}, Case{20, true}, Case{-30, true}}) {
        SCOPED_TRACE(c.degrees);
        _folder.WritePicture("levels/01/b2_same.png", kSize, [](int x, int y) { return Bar(x, y); });
        _folder.WritePicture("levels/01/b2_odd.png", kSize, TurnedBar(c.degrees));
        _boards[1] = TurnBoard("levels/01/b2", c.degrees);
        EXPECT_EQ(Run(), c.fair ? 0 : 1) << _err.str();
        EXPECT_EQ(_err.str().find("turned by") == std::string::npos, c.fair) << _err.str();
    }
    // The last pass left a fair turn of -30 on board 2, so the 4 degree one is set up again to
    // check its full message; b2_same.png still holds the upright bar.
    _folder.WritePicture("levels/01/b2_odd.png", kSize, TurnedBar(4));
    _boards[1] = TurnBoard("levels/01/b2", 4);
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_err.str().find("levels[0].boards[1] (level 1 board 2): the odd picture is turned by 4.0 degrees, only "
                              "4.0 from upright; at least 12 needed [turned  d "),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, AQuarterTurnOfAPictureThatLooksTheSameTurnedIsRefused) {
    // A plus sign with a quarter turn of symmetry, turned by 85 degrees: 5 from looking the same.
    const auto plus = [](int x, int y) {
        // Both arms are 6 pixels wide, 24 long and centred: 4 to 27 one way and 13 to 18 the
        // other, so a quarter turn maps one onto the other.
        const bool arm = (x >= 13 && x < 19 && y >= 4 && y < 28) || (y >= 13 && y < 19 && x >= 4 && x < 28);
        return arm ? Rgba{200, 40, 120, 255} : Rgba{0, 0, 0, 0};
    };
    _folder.WritePicture("levels/01/b2_same.png", kSize, plus);
    // The odd picture is no turned plus at all: the refusal rests on the angle the board gives and
    // the symmetry of the same picture. 90 - 85 leaves 5 degrees, under the 12 needed.
    _folder.WritePicture("levels/01/b2_odd.png", kSize, LeftDisc);
    _boards[1] = TurnBoard("levels/01/b2", 85);
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_err.str().find("the odd picture is turned by 85.0 degrees, only 5.0 from the picture's own symmetry (90 "
                              "degrees)"),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, AMirroredSymmetricPictureIsRefusedThoughItsSpeckShows) {
    // Mirroring changes 8 of the 1024 pixels, the speck's old and new places. On the 239-pixel
    // tile of the 2x2 grid that is still about 446 pixels, as each picture pixel covers some 56.
    _folder.WritePicture("levels/01/b1_same.png", kSize, DiscWithSpeck);
    _folder.WritePicture("levels/01/b1_odd.png", kSize, [](int x, int y) { return DiscWithSpeck(kSize - 1 - x, y); });
    EXPECT_EQ(Run(), 1);
    const std::string err = _err.str();
    EXPECT_NE(
        err.find("levels[0].boards[0] (level 1 board 1): the picture is symmetric: mirrored, it changes on only "),
        std::string::npos)
        << err;
    // Only the symmetry refuses it: the moved speck itself is plain to see on the 2x2 grid.
    EXPECT_EQ(err.find("pixels of the odd tile differ visibly"), std::string::npos) << err;
}

TEST_F(ContentCheckFixture, AColourChangeThatVanishesUnderDeuteranopiaIsRefused) {
    const Rgba disc{200, 120, 60, 255};
    const Rgba twin = DeuteranopeTwin(disc);
    // One shape serves both colours, so colour alone sets the two pictures apart.
    const auto paint = [](Rgba colour) {
        return [colour](int x, int y) {
            const int dx = x - 16, dy = y - 16;
            return dx * dx + dy * dy < 196 ? colour : Rgba{0, 0, 0, 0};
        };
    };
    _folder.WritePicture("levels/01/b2_same.png", kSize, paint(disc));
    _folder.WritePicture("levels/01/b2_odd.png", kSize, paint(twin));
    // The recipe names a hue change instead of a mirror, which makes this a colour board.
    _boards[1] = Json{{"same", {{"picture", "levels/01/b2_same.png"}, {"emoji", "1F7E0"}}},
                      {"odd", {{"picture", "levels/01/b2_odd.png"}, {"emoji", "1F7E0"}, {"hue", 40}}},
                      {"grid", "3x3"}};
    EXPECT_EQ(Run(), 1);
    const std::string err = _err.str();
    EXPECT_NE(err.find("levels[0].boards[1] (level 1 board 2): under simulated deuteranopia only "), std::string::npos)
        << err;
    // A colour board needs no lightness difference, and to normal vision this one is plain.
    EXPECT_EQ(err.find("in lightness"), std::string::npos) << err;
    EXPECT_EQ(err.find("differ visibly (CIEDE2000"), std::string::npos) << err;
}

TEST_F(ContentCheckFixture, ALevelFarHarderThanTheOneBeforeIsRefusedAsAWall) {
    // Level 2: a 7x7 board whose odd picture differs in one small square only.
    const auto speckled = [](bool odd) {
        // The square is 7 picture pixels wide, about 14 on the 66-pixel tile of a 7x7 grid (7 * 66
        // / 32).
        return [odd](int x, int y) {
            if (odd && x >= 10 && x < 17 && y >= 10 && y < 17) {
                return Rgba{20, 20, 20, 255};
            }
            return Rgba{200, 200, 200, 255};
        };
    };
    Json hard = Json::array();
    // Both boards get the same pictures and grid, so their d is equal: it is the level's median,
    // and the level does not get easier from one board to the next.
    for (int j = 1; j <= 2; ++j) {
        const std::string prefix = "levels/02/b" + std::to_string(j);
        _folder.WritePicture(prefix + "_same.png", kSize, speckled(false));
        _folder.WritePicture(prefix + "_odd.png", kSize, speckled(true));
        hard.push_back(Json{{"same", {{"picture", prefix + "_same.png"}, {"emoji", "1F4C4"}}},
                            {"odd",
                             {{"picture", prefix + "_odd.png"},
                              {"emoji", "1F4C4"},
                              {"details", Json::array({{{"erase", true}, {"x", 0.4}, {"y", 0.4}}})}}},
                            {"grid", "7x7"}});
    }
    _moreLevels.push_back(Level(2, hard));
    EXPECT_EQ(Run(), 1);
    const std::string err = _err.str();
    EXPECT_NE(err.find("content/levels.json: the curve: level 2: median d "), std::string::npos) << err;
    EXPECT_NE(err.find("above level 1's "), std::string::npos) << err;
    EXPECT_NE(err.find("a sudden wall"), std::string::npos) << err;
    // Each board on its own is fair.
    EXPECT_EQ(err.find("levels[1].boards"), std::string::npos) << err;
}

TEST_F(ContentCheckFixture, BoardsOfALevelThatGetEasierInPlayOrderAreRefused) {
    // Only the grids trade places. The 2x2 board now comes second, and with fewer and larger tiles
    // for the same discs it has the lower d.
    std::swap(_boards[0]["grid"], _boards[1]["grid"]);
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_err.str().find("the curve: level 1: board 2 (d "), std::string::npos) << _err.str();
    EXPECT_NE(_err.str().find("is easier than board 1"), std::string::npos) << _err.str();
}

TEST_F(ContentCheckFixture, DarkTextOnADarkLevelIsRefusedUntilTheColoursChange) {
    // Only the background is set here; the title colour in the message is the one a level has when
    // it names none.
    _levelExtras["backgroundColor"] = Json::array({0.12, 0.14, 0.28, 1});
    EXPECT_EQ(Run(), 1);
    const std::string err = _err.str();
    EXPECT_NE(err.find("levels[0] (level 1): the level title (0.30, 0.33, 0.42) on the background (0.12, 0.14, 0.28) "
                       "has a contrast of 2.00:1"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(":1, at least 4.5:1 needed"), std::string::npos) << err;
    // A light background of the same hue reads well.
    _levelExtras["backgroundColor"] = Json::array({0.86, 0.88, 0.98, 1});
    EXPECT_EQ(Run(), 0) << _err.str();
    // The level's name on its button is held to the same rule.
    _levelExtras["buttonColor"] = Json::array({0.2, 0.2, 0.3, 1});
    _levelExtras["textColor"] = Json::array({0.1, 0.1, 0.15, 1});
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_err.str().find("the level's name on its button (0.10, 0.10, 0.15) on the background (0.20, 0.20, 0.30)"),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, FiguresInTheContentThatNoLongerMatchThePicturesAreRefused) {
    // The tile side is the right one for a 2x2 grid, so the figures themselves are what fails to
    // match. The two discs, 109 picture pixels each, cover about 12000 pixels of the tile, far
    // from the 400 claimed. The first and fifth numbers of a list are the visible and the core
    // pixels the message quotes.
    _boards[0]["measure"] = Json{{"tile", 239},
                                 {"d", -3.0},
                                 {"faint", 0.5},
                                 {"normal", {400, 0.01, 20.0, 10.0, 300, 0.005, 22.0}},
                                 {"protanopia", {400, 0.01, 20.0, 10.0, 300, 0.005, 22.0}},
                                 {"deuteranopia", {400, 0.01, 20.0, 10.0, 300, 0.005, 22.0}},
                                 {"tritanopia", {400, 0.01, 20.0, 10.0, 300, 0.005, 22.0}}};
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_err.str().find("levels[0].boards[0] (level 1 board 1): the figures in the content (d -3.00, 400 visible "
                              "px, core 300 px) do not match the pictures (d "),
              std::string::npos)
        << _err.str();
}

namespace {

// Board 2's pictures drawn at the 3x3 tile's own size, so each pixel below is a pixel on screen.
const int kTile = zelvoria::TileSideOnScreen(3);

// Specks and Patch paint over this colour, so against a plain Slate only their dark pixels differ.
Rgba Slate(int, int) { return {70, 110, 170, 255}; }
// The whole slate lighter by about 3.5 L*: every pixel differs a little, none plainly.
Rgba LighterSlate(int, int) { return {78, 119, 179, 255}; }
// Single dark pixels on a lattice: hundreds of pixels differ, none of them next to another.
Rgba Specks(int x, int y) { return x % 4 == 1 && y % 4 == 1 ? Rgba{10, 10, 20, 255} : Slate(x, y); }
// One dark square of 40 × 40 pixels: a thing the eye lands on.
Rgba Patch(int x, int y) { return x >= 60 && x < 100 && y >= 30 && y < 70 ? Rgba{10, 10, 20, 255} : Slate(x, y); }
// A pale grey, as a ghost is, that hardly stands off a white board.
Rgba Pale(int, int) { return {222, 222, 226, 255}; }
// Red is 10 inside the patch and 70 in the slate around it, so that channel alone tells which
// pixels belong to the patch.
Rgba PaleWithPatch(int x, int y) { return Patch(x, y)[0] == 10 ? Patch(x, y) : Pale(x, y); }
// This disc and the green one share the centre (78, 78) and the radius 60, so they cover the same
// pixels and differ in colour alone.
Rgba RedDisc(int x, int y) {
    const int dx = x - kTile / 2, dy = y - kTile / 2;
    return dx * dx + dy * dy < 60 * 60 ? Red(x, y) : Rgba{0, 0, 0, 0};
}
Rgba GreenDisc(int x, int y) {
    const int dx = x - kTile / 2, dy = y - kTile / 2;
    return dx * dx + dy * dy < 60 * 60 ? EqualLuminanceGreen(x, y) : Rgba{0, 0, 0, 0};
}

// A pair of painted pictures with the verdict expected of it. The refusal has to follow the
// board's name directly, and may stop short of figures that are not pinned down.
struct CraftedBoard {
    const char* what;
    Rgba (*same)(int, int);
    Rgba (*odd)(int, int);
    Json oddRecipe;      // what the odd picture says was done to it
    const char* refusal; // nullptr: the board passes
};

} // namespace

TEST_F(ContentCheckFixture, CraftedBoardsAreJudgedByTheRegionAPersonSees) {
    const Json shade = Json::array({{{"shade", -0.8}, {"x", 0.5}, {"y", 0.5}, {"size", 0.3}}});
    // The tile has 156 * 156 = 24336 pixels, and 3 % of that is 730.08, hence the 731 needed.
    // Specks changes 39 * 39 = 1521 single pixels, which all wear away and leave 0. Patch changes
    // 1600 and keeps a core of 38 * 38 = 1444, enough to pass.
    const CraftedBoard cases[] = {
        {"specks",
         Slate,
         Specks,
         {{"details", shade}},
         "the largest region of the odd tile that differs visibly is only 0 px (0.0 % of the tile) once its edges are "
         "worn away, at least 731 px (150 px and 3 % of the tile) needed: scattered specks or a thin outline"},
        {"a red and green swap",
         RedDisc,
         GreenDisc,
         {{"hue", 180}},
         "under simulated deuteranopia the odd tile's region differs by a mean CIEDE2000 of only "},
        {"a faint lightness shift all over",
         Slate,
         LighterSlate,
         {{"lightness", 3.5}},
         "the odd tile's region differs by a mean CIEDE2000 of only 3."},
        {"a solid patch", Slate, Patch, {{"details", shade}}, nullptr},
        {"the same patch on a pale picture",
         Pale,
         PaleWithPatch,
         {{"details", shade}},
         "the picture is 100 % near-white (L* 85 or more, chroma under 25) and melts into the light board (L* 100): "
         "keep it to darker "
         "boards"},
    };
    for (const CraftedBoard& c : cases) {
        SCOPED_TRACE(c.what);
        _folder.WritePicture("levels/01/b2_same.png", kTile, c.same);
        _folder.WritePicture("levels/01/b2_odd.png", kTile, c.odd);
        Json odd = {{"picture", "levels/01/b2_odd.png"}, {"emoji", "1F7E6"}};
        // The recipe's keys join the odd entry, as they tell the check which kind of change to
        // judge; the pixels come from the paint functions alone.
        for (auto it = c.oddRecipe.begin(); it != c.oddRecipe.end(); ++it) {
            odd[it.key()] = it.value();
        }
        _boards[1] =
            Json{{"same", {{"picture", "levels/01/b2_same.png"}, {"emoji", "1F7E6"}}}, {"odd", odd}, {"grid", "3x3"}};
        const int status = Run();
        const std::string err = _err.str();
        if (c.refusal == nullptr) {
            EXPECT_EQ(status, 0) << err;
            EXPECT_NE(_out.str().find("level  1 board  2  grid 3x3   9 tiles  detail  d "), std::string::npos)
                << _out.str();
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("levels[0].boards[1] (level 1 board 2): " + std::string(c.refusal)), std::string::npos)
            << err;
        // The old count of differing pixels alone would have let it through.
        EXPECT_EQ(err.find("pixels of the odd tile differ visibly"), std::string::npos) << err;
        EXPECT_EQ(err.find("pixels differ visibly ("), std::string::npos) << err;
    }
}
