#include "scene/content/ContentCheck.h"

#include "ContentTestFolder.h"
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
constexpr int kSize = 32;

// A bright disc in the left half: mirrored, it sits in the right half.
Rgba LeftDisc(int x, int y) {
    const int dx = x - kSize / 4, dy = y - kSize / 2;
    return dx * dx + dy * dy < 36 ? Rgba{250, 210, 80, 255} : Rgba{0, 0, 0, 0};
}
Rgba RightDisc(int x, int y) { return LeftDisc(kSize - 1 - x, y); }
// A full-tile red and a green of the same luminance: tellable apart only by colour.
Rgba Red(int, int) { return {200, 40, 40, 255}; }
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
        _folder.WriteContent("sounds.json", R"({"sounds": {
            "yay": {"file": "sounds/yay.wav", "length": 0.08, "role": "customFindOddSucceedSound"}}})");
        std::filesystem::create_directories(_folder.Resources() / "sounds");
        std::filesystem::copy_file(std::filesystem::path(ZELVORIA_RESOURCES_DIR) / "sounds" / "button_click.wav",
                                   _folder.Resources() / "sounds" / "yay.wav");
        _boards = Json::array({Board(1, "2x2"), Board(2, "3x3")});
        _folder.WritePicture("levels/01/button.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b1_same.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b1_odd.png", kSize, RightDisc);
        _folder.WritePicture("levels/01/b2_same.png", kSize, LeftDisc);
        _folder.WritePicture("levels/01/b2_odd.png", kSize, RightDisc);
    }

    int Run() {
        Json level{{"id", 1},
                   {"name", "Test"},
                   {"button", {{"picture", "levels/01/button.png"}, {"emoji", "1F34E"}}},
                   {"boards", _boards}};
        _folder.WriteContent("levels.json", Json{{"levels", Json::array({level})}}.dump(2));
        _out.str("");
        _err.str("");
        return RunContentCheck(_folder.Content(), _folder.Resources(), _out, _err);
    }

    ContentTestFolder _folder;
    Json _boards;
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
    EXPECT_NE(out.find("level  1 board  1  grid 2x2   4 tiles  luminance difference "), std::string::npos) << out;
    EXPECT_NE(out.find("level  1 board  2  grid 3x3   9 tiles  luminance difference "), std::string::npos) << out;
    EXPECT_NE(out.find("content check: 1 level, 2 boards; smallest luminance difference "), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 5), ": ok\n") << out;
}

TEST_F(ContentCheckFixture, AMissingPictureFailsNamingTheBoard) {
    std::filesystem::remove(_folder.Resources() / "levels/01/b2_odd.png");
    EXPECT_NE(Run(), 0);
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
    EXPECT_NE(_err.str().find("content/levels.json: levels[0].boards[1] (level 1 board 2): the odd picture differs "
                              "from the same picture by a mean luminance of 0.0000, below "),
              std::string::npos)
        << _err.str();
    EXPECT_NE(_out.str().find("level  1 board  2  grid 3x3   9 tiles  luminance difference 0.0000  FAIL"),
              std::string::npos)
        << _out.str();
    EXPECT_NE(_out.str().find("level  1 board  1  grid 2x2   4 tiles  luminance difference "), std::string::npos);
}

TEST_F(ContentCheckFixture, AHueOnlyDifferenceFailsNamingTheBoard) {
    _folder.WritePicture("levels/01/b2_same.png", kSize, Red);
    _folder.WritePicture("levels/01/b2_odd.png", kSize, EqualLuminanceGreen);
    const auto same = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b2_same.png");
    const auto odd = zelvoria::RgbaPicture::Load(_folder.Resources() / "levels/01/b2_odd.png");
    ASSERT_TRUE(same && odd);
    EXPECT_LT(zelvoria::MeanLuminanceDifference(*same, *odd, {1, 1, 1, 1}), zelvoria::kMinimumLuminanceDifference);
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("levels[0].boards[1] (level 1 board 2): the odd picture differs from the same "
                              "picture by a mean luminance of 0.00"),
              std::string::npos)
        << _err.str();
    EXPECT_NE(_err.str().find("make the difference show in brightness, not only in colour"), std::string::npos);
}

TEST_F(ContentCheckFixture, ADifferenceThatVanishesOnTheDarkBoardFails) {
    // Black on transparent against black on nothing: plain on the light board, invisible on the dark one.
    _folder.WriteContent("configuration.json",
                         R"({"gameManager": {}, "gameConfiguration": {"darkModeOffPuzzleObjectsGridColor": [1, 1, 1, 1],
                             "darkModeOnPuzzleObjectsGridColor": [0, 0, 0, 1]}})");
    _folder.WritePicture("levels/01/b2_same.png", kSize, [](int, int) { return Rgba{0, 0, 0, 255}; });
    _folder.WritePicture("levels/01/b2_odd.png", kSize, [](int, int) { return Rgba{0, 0, 0, 0}; });
    EXPECT_NE(Run(), 0);
    EXPECT_NE(_err.str().find("levels[0].boards[1] (level 1 board 2): the odd picture differs from the same "
                              "picture by a mean luminance of 0.0000"),
              std::string::npos)
        << _err.str();
}

TEST_F(ContentCheckFixture, SoundsNamedByTheLevelsMustBeInTheCatalogue) {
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

TEST(ContentCheck, AnUnreadableLevelsFileFails) {
    ContentTestFolder folder;
    std::ostringstream out, err;
    EXPECT_NE(RunContentCheck(folder.Content(), folder.Resources(), out, err), 0);
    EXPECT_NE(err.str().find("content/levels.json: cannot be read"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "content check: failed, the content cannot be read\n");
}
