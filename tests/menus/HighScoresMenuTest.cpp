/*
 * Checks the high score table as reached from the main menu: the order of the menu's buttons in
 * both of its layouts, the table without games and with two, and the same table after a restart.
 * The scores are not played but handed to GameDataManager and HighScoreTable, and then read back
 * from the rows on the screen.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MenuTest.h"
#include "data/HighScoreTable.h"
#include "engine/RectTransform.h"

namespace zelvoria::testing {
namespace {

// The rows below it are named from Row1 on; TextNoGames stands in for them while there is no game.
constexpr const char* kTable = "Canvas/HighScoresMenu/Table";

using HighScoresMenuTest = MenuTest;

// The main menu's buttons from the top of the screen down.
std::vector<std::string> ButtonsTopDown(GameHarness& game, const std::string& group) {
    // The centres read below come from the layout, so it is brought up to date first.
    game.Engine().UpdateLayout();
    std::vector<std::pair<float, std::string>> found;
    for (const char* name : {"ButtonPlay", "ButtonLevels", "ButtonModes", "ButtonHighScores", "ButtonStatistics",
                             "ButtonStore", "ButtonSettings", "ButtonAbout"}) {
        // A button that is not found is left out, and the shorter list then fails the comparison.
        if (engine::GameObject* button = game.Find(group + "/" + name)) {
            // World y grows upwards, so it is negated to sort the top first: centres at 300 and
            // 100 become -300 and -100. Buttons at equal height fall back to the order of their
            // names.
            found.emplace_back(-button->transform()->WorldCenter().y, name);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (const auto& [y, name] : found) {
        names.push_back(name);
    }
    return names;
}

TEST_F(HighScoresMenuTest, BothShapesOfTheMainMenuOfferTheTableAmongTheirButtonsInOrder) {
    const std::vector<std::string> expected = {"ButtonPlay",       "ButtonLevels", "ButtonModes",    "ButtonHighScores",
                                               "ButtonStatistics", "ButtonStore",  "ButtonSettings", "ButtonAbout"};
    EXPECT_EQ(ButtonsTopDown(Game(), "Canvas/MainMenu/ButtonIconGroup"), expected);
    // At this size the game uses the other main menu, with its own path and the same button names.
    HarnessOptions wide;
    wide.width = 1280;
    wide.height = 720;
    Restart(wide);
    EXPECT_EQ(ButtonsTopDown(Game(), "Canvas/MainMenu4LowAspectRatio/ButtonIconGroup"), expected);
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu4LowAspectRatio/ButtonIconGroup/ButtonHighScores"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::HighScoresMenu);
}

TEST_F(HighScoresMenuTest, TheTableShowsTheBestGamesAndTheBackKeyReturnsToTheMainMenuAsItWas) {
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonHighScores"));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::HighScoresMenu);
    EXPECT_TRUE(Game().IsShown(std::string(kTable) + "/TextNoGames"));
    EXPECT_FALSE(Game().IsShown(std::string(kTable) + "/Row1"));
    Game().Back();
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);

    // Two games, the second the better, on the third level, stored as the level screen stores them.
    for (const auto& [level, score] : {std::pair{0, 0}, {0, 120}, {2, 0}, {2, 480}}) {
        // Each game is reported as zero and then with its score. The zeros get no rows of their
        // own: 480 and 120 fill two, and Row3 stays hidden.
        GameDataManager::SetLevelIndex(level);
        GameDataManager::SetScore(score);
        HighScoreTable::OnScoreChanged(score, level);
    }
    ClearSounds();
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonHighScores"));
    EXPECT_EQ(Started("button_click"), 1);
    EXPECT_FALSE(Game().IsShown(std::string(kTable) + "/TextNoGames"));
    const std::string first = std::string(kTable) + "/Row1/";
    EXPECT_EQ(TextOf(first + "TextRank"), "1");
    EXPECT_EQ(TextOf(first + "TextScore"), "480");
    // Levels are stored from zero and shown from one, so index 2 reads as 3.
    EXPECT_EQ(TextOf(first + "TextLevel"), "3");
    EXPECT_EQ(TextOf(first + "TextDate"), Game().Clock().Now().ToText().substr(0, 10));
    EXPECT_EQ(TextOf(std::string(kTable) + "/Row2/TextScore"), "120");
    EXPECT_FALSE(Game().IsShown(std::string(kTable) + "/Row3"));
    // The top row has to agree with the highest score GameDataManager gives.
    EXPECT_EQ(std::to_string(GameDataManager::GetHighestScore()), TextOf(first + "TextScore"));

    ClearSounds();
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    EXPECT_EQ(Started("music_menu_1"), 0) << "the main menu's music goes on as it was";

    // And after a restart the same table.
    auto store = Game().SharedStore();
    // The constant first is a path and not an object, so it serves for the restarted game too.
    Restart(HarnessOptions{.store = store});
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonHighScores"));
    EXPECT_EQ(TextOf(first + "TextScore"), "480");
    EXPECT_EQ(TextOf(std::string(kTable) + "/Row2/TextScore"), "120");
}

} // namespace
} // namespace zelvoria::testing
