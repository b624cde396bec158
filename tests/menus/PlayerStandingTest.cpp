/*
 * Checks the line that tells players their level and best score, first as plain text and then on
 * the main menu. The text tests call PlayerStandingText::Describe directly with numbers. The menu
 * tests start the game in a tall and a wide window, change the stored level and score, and read
 * the label from the screen. They also check that it sits under the title and can be read in the
 * light and the dark colours.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include "MenuTest.h"
#include "engine/Image.h"
#include "menus/PlayerStandingText.h"
#include "scene/content/ColourScience.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

struct StandingCase {
    const char* name;
    std::int32_t level;
    // Zero stands for having no level list, and the line then leaves out the "of" part.
    std::int32_t levelCount;
    std::int32_t best;
    const char* text;

    friend void PrintTo(const StandingCase& c, std::ostream* out) { *out << c.name; }
};

class StandingWords : public ::testing::TestWithParam<StandingCase> {};

TEST_P(StandingWords, SayTheLevelReachedAndTheBestScore) {
    const StandingCase& c = GetParam();
    EXPECT_EQ(PlayerStandingText::Describe(c.level, c.levelCount, c.best), c.text);
}

// The rows stand at the edges of the wording: a best of 0 reads as no score yet, 999 has no comma,
// 1250 becomes 1,250, and the largest 32-bit value must come out whole. Level numbers are grouped
// in the same way as scores.
INSTANTIATE_TEST_SUITE_P(
    Records, StandingWords,
    ::testing::Values(
        StandingCase{"NewPlayer", 1, 52, 0, "Level 1 of 52 \u00b7 no best score yet"},
        StandingCase{"UnderAThousand", 4, 52, 999, "Level 4 of 52 \u00b7 best score 999"},
        StandingCase{"Thousands", 17, 52, 1250, "Level 17 of 52 \u00b7 best score 1,250"},
        StandingCase{"LargestScore", 52, 52, 2147483647, "Level 52 of 52 \u00b7 best score 2,147,483,647"},
        StandingCase{"ThousandsOfLevels", 1000, 1500, 1000000, "Level 1,000 of 1,500 \u00b7 best score 1,000,000"},
        StandingCase{"NoLevelList", 3, 0, 10, "Level 3 \u00b7 best score 10"}),
    [](const auto& row) { return std::string(row.param.name); });

// The run is given as boards, then score, but told the other way round: {15, 179} reads "179 in 15
// boards". With a run to tell, "best score" shortens to "best"; a run that scored 0 brings back
// the longer wording. These plain tests share a name with the parameterised class but do not
// clash, as its tests are registered under the Records prefix.
TEST(StandingWords, FollowTheScoreWithTheBestEndlessRunOnceItScored) {
    EXPECT_EQ(PlayerStandingText::Describe(14, 52, 1644, {15, 179}),
              "Level 14 of 52 \u00b7 best 1,644 \u00b7 endless 179 in 15 boards");
    EXPECT_EQ(PlayerStandingText::Describe(1, 52, 0, {1, 12}),
              "Level 1 of 52 \u00b7 no best yet \u00b7 endless 12 in 1 board");
    // A run that never scored is no best to tell.
    EXPECT_EQ(PlayerStandingText::Describe(4, 52, 999, {3, 0}), "Level 4 of 52 \u00b7 best score 999");
}

struct Shape {
    const char* name;
    int width;
    int height;
    const char* menu;

    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }
};

class MainMenuStanding : public MenuTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The base SetUp is not called; Restart starts the game with this shape's window instead. The
    // assertion confirms that the size led to the expected menu, and if it fails the test body is
    // skipped.
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        Restart(options);
        ASSERT_EQ(Game().ActiveScreen()->gameObject()->name(), GetParam().menu);
    }
    // Builds the path under the menu of the current shape, so the same test body works for both.
    // In the wide window, Line("Title") gives "Canvas/MainMenu4LowAspectRatio/Title".
    [[nodiscard]] std::string Line(const std::string& part = "TextPlayerStanding") {
        return "Canvas/" + std::string(GetParam().menu) + "/" + part;
    }
    [[nodiscard]] std::string LevelCount() { return std::to_string(Configuration().puzzleLevels.size()); }
    [[nodiscard]] Srgb Colour(const engine::Color& c) { return {c.r, c.g, c.b}; }
    // Compares the label's colour with that of the active screen's panel image, both read at the
    // moment of the call. Alpha is left out, so the figure holds only for opaque colours.
    [[nodiscard]] double ContrastOf(const std::string& label) {
        const engine::Color background = Game().ActiveScreen()->canvasPanel->GetComponent<engine::Image>()->color;
        return WcagContrast(Colour(Game().Find(label)->GetComponent<engine::Text>()->color), Colour(background));
    }
};

TEST_P(MainMenuStanding, ANewPlayerReadsWhereTheyStartUnderTheTitle) {
    ASSERT_TRUE(Game().IsShown(Line()));
    EXPECT_EQ(TextOf(Line()), "Level 1 of " + LevelCount() + " \u00b7 no best score yet");
    // Under the title, in the column the title stands in.
    const engine::RectTransform& line = *Game().Find(Line())->transform();
    const engine::RectTransform& title = *Game().Find(Line("Title"))->transform();
    // The centre of the line must lie below a corner of the title, not just below its centre, and
    // lower on the screen means a smaller y.
    EXPECT_LT(line.WorldCenter().y, title.GetWorldCorners()[0].y);
    EXPECT_NEAR(line.WorldCenter().x, title.WorldCenter().x, 1.0f);
}

TEST_P(MainMenuStanding, FollowsTheRecordWhileTheMenuIsUp) {
    // The stored index counts from zero and the label from one, so index 6 reads as level 7. The
    // frame after the changes gives the open menu its chance to update.
    GameDataManager::SetLevelIndex(6);
    GameDataManager::SetScore(1250);
    Game().Frames(1);
    EXPECT_EQ(TextOf(Line()), "Level 7 of " + LevelCount() + " \u00b7 best score 1,250");
    // A lower score of a new game leaves the best where it was.
    GameDataManager::SetScore(40);
    Game().Frames(1);
    EXPECT_EQ(TextOf(Line()), "Level 7 of " + LevelCount() + " \u00b7 best score 1,250");
}

TEST_P(MainMenuStanding, ShowsAChangeMadeOnAnotherScreenOnTheWayBack) {
    ASSERT_TRUE(Game().Tap(Line("ButtonIconGroup/ButtonStore")));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::StoreMenu);
    // The record changes while the store is up and the main menu is not, so the menu has to read
    // it again when it returns.
    GameDataManager::SetLevelIndex(2);
    GameDataManager::SetScore(75);
    Game().Back();
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(TextOf(Line()), "Level 3 of " + LevelCount() + " \u00b7 best score 75");
}

TEST_P(MainMenuStanding, ReadsAsWellAsTheOtherTextsOnBothColourSchemes) {
    // 4.5 is the WCAG minimum contrast for normal text. The second check also keeps the line from
    // being fainter than the tagline, even where both pass the minimum.
    EXPECT_GE(ContrastOf(Line()), 4.5);
    EXPECT_GE(ContrastOf(Line()), ContrastOf(Line("Tagline")));
    GameDataManager::SetDarkMode(true);
    // The menu is switched to again after the scheme changes, so the colours measured below are
    // those of the dark scheme.
    Manager().SwitchCanvas(GameCanvasType::MainMenu, true);
    Game().Frames(2);
    ASSERT_TRUE(GameDataManager::IsDarkMode());
    EXPECT_GE(ContrastOf(Line()), 4.5);
    EXPECT_GE(ContrastOf(Line()), ContrastOf(Line("Tagline")));
}

// The widths are 0.56 and 1.5 times the heights, which lie on either side of the point where the
// game changes to its wide menu.
INSTANTIATE_TEST_SUITE_P(BothShapes, MainMenuStanding,
                         ::testing::Values(Shape{"Tall", 540, 960, "MainMenu"},
                                           Shape{"Wide", 1200, 800, "MainMenu4LowAspectRatio"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelvoria::testing
