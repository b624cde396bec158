/*
 * Plays made-up days of answers and checks the figures the statistics screen draws from them.
 * Answers go to PlayerStatistics under the date of the game's own clock, which the fixture sets to
 * a fixed day and moves on after each day of play. The screen is opened only after the answers are
 * in, and the tests then read its labels, bar widths, dots and line. One test restarts the game on
 * the same store to show that the figures are kept, and another hands standings straight to the
 * screen.
 */
#include <chrono>
#include <string>

#include "MenuTest.h"
#include "data/PlayerStatistics.h"
#include "engine/RectTransform.h"
#include "menus/StatisticsMenu.h"
#include "platform/clock/LocalDateTime.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kFigures = "Canvas/StatisticsMenu/Card/Figures";

class StatisticsMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A fixed start keeps the expected day labels true whenever the tests run. At ten in the
        // morning, each step of 24 hours lands on the next calendar day, well away from midnight.
        Game().Clock().Set(platform::LocalDateTime::FromWallClock(
            std::chrono::local_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours{10},
            std::chrono::hours{1}));
    }
    // Grid(3, "TextMedian") reads the label at
    // "Canvas/StatisticsMenu/Card/Figures/Grid3x3/TextMedian".
    [[nodiscard]] std::string Grid(int side, const char* cell) {
        const std::string name = std::to_string(side) + "x" + std::to_string(side);
        return TextOf(std::string(kFigures) + "/Grid" + name + "/" + cell);
    }
    // A bar that is absent or hidden counts as width 0, so a test can ask for any grid without
    // checking first whether it has a bar.
    [[nodiscard]] float BarWidth(int side) {
        const std::string name = std::to_string(side) + "x" + std::to_string(side);
        engine::GameObject* bar = Game().Find(std::string(kFigures) + "/Grid" + name + "/Bars/Bar");
        return bar != nullptr && bar->activeInHierarchy() ? bar->transform()->RectSize().x : 0.0f;
    }
    [[nodiscard]] int DotsShown() {
        int shown = 0;
        // The dots are numbered from 1, and the loop goes up to the largest number the screen can
        // plot, so surplus dots would be counted too.
        for (std::size_t i = 1; i <= StatisticsMenu::kPlottedDays; ++i) {
            shown += Game().IsShown(std::string(kFigures) + "/Plot/Dot" + std::to_string(i)) ? 1 : 0;
        }
        return shown;
    }
    // Answers as the level screen gives them, each day on the game's own clock.
    void PlayDay(std::initializer_list<std::tuple<int, bool, float>> answers) {
        for (const auto& [grid, correct, seconds] : answers) {
            PlayerStatistics::RecordAnswer(grid, correct, seconds);
        }
        // The clock moves on after the answers, so calls in a row fall on successive dates and the
        // clock ends on a day without play.
        Game().Clock().Advance(std::chrono::hours{24});
    }
};

TEST_F(StatisticsMenuTest, ANewPlayerSeesThatThereAreNoGamesYet) {
    ClearSounds();
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonStatistics"));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::StatisticsMenu);
    EXPECT_EQ(Started("button_click"), 1);
    EXPECT_TRUE(Game().IsShown("Canvas/StatisticsMenu/Card/TextNoGames"));
    EXPECT_FALSE(Game().IsShown(kFigures));
    // Neither the daily challenge nor the endless run has a figure to show yet.
    EXPECT_FALSE(Game().IsShown("Canvas/StatisticsMenu/Card/TextDailyStreak"));
    EXPECT_FALSE(Game().IsShown("Canvas/StatisticsMenu/Card/TextBestEndlessRun"));
    ClearSounds();
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    EXPECT_EQ(Started("music_menu_1"), 0) << "the main menu's music goes on as it was";
}

TEST_F(StatisticsMenuTest, TheScreenShowsEachGridsMedianAndAccuracyAndADotPerDayOfPlay) {
    // Only correct answers count towards a median. For the 3 by 3 grid they are 1.1, 1.9, 2.3 and
    // 3.5 over two days, and the middle pair gives 2.1. Accuracy counts all six of its answers,
    // four of them right, which is 67%. The single wrong answer on the 7 by 7 grid gives 0% but no
    // median.
    PlayDay({{3, true, 1.1f}, {3, true, 2.3f}, {3, false, 0.8f}, {3, true, 3.5f}, {2, true, 0.5f}});
    PlayDay({{3, true, 1.9f}, {3, false, 8.0f}, {7, false, 15.0f}});
    PlayDay({{4, true, 2.7f}, {4, false, 1.0f}, {4, true, 3.1f}, {4, true, 4.5f}});
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonStatistics"));

    EXPECT_FALSE(Game().IsShown("Canvas/StatisticsMenu/Card/TextNoGames"));
    ASSERT_TRUE(Game().IsShown(kFigures));
    struct Row {
        int side;
        const char* median;
        const char* accuracy;
    };
    const Row rows[] = {
        {2, "0.5 s", "100%"},    {3, "2.1 s", "67%"},     {4, "3.1 s", "75%"},
        {5, "\u2013", "\u2013"}, {6, "\u2013", "\u2013"}, {7, "\u2013", "0%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        EXPECT_EQ(Grid(row.side, "TextGrid"), std::to_string(row.side) + " \u00d7 " + std::to_string(row.side));
        EXPECT_EQ(Grid(row.side, "TextMedian"), row.median);
        EXPECT_EQ(Grid(row.side, "TextAccuracy"), row.accuracy);
    }
    // The slowest grid has the whole lane; the others in proportion; a grid with no find none.
    const float whole = BarWidth(4);
    EXPECT_GT(whole, 100.0f);
    EXPECT_NEAR(BarWidth(3) / whole, 2.1f / 3.1f, 0.01f);
    EXPECT_NEAR(BarWidth(2) / whole, 0.5f / 3.1f, 0.01f);
    EXPECT_EQ(BarWidth(5), 0.0f);
    EXPECT_EQ(BarWidth(7), 0.0f);

    // Three days with a find: three dots joined by the line, the first and last day under them.
    EXPECT_EQ(DotsShown(), 3);
    auto* screen = Screen<StatisticsMenu>(GameCanvasType::StatisticsMenu);
    ASSERT_NE(screen, nullptr);
    // Stops the test if the count is wrong, because the lines below read positions 0 to 2.
    ASSERT_EQ(screen->_plotLine->positionCount(), 3);
    // Day medians 1.7 s (0.5 1.1 2.3 3.5), 1.9 s and 3.1 s under a top of 4 s, rising left to right.
    EXPECT_LT(screen->_plotLine->GetPosition(0).y, screen->_plotLine->GetPosition(1).y);
    EXPECT_GT(screen->_plotLine->GetPosition(2).y, screen->_plotLine->GetPosition(1).y);
    const float height = Game().Find(std::string(kFigures) + "/Plot")->transform()->RectSize().y;
    // Heights are measured from the middle of the plot, so the bottom is minus half the height. A
    // median of 3.1 under a top of 4 stands at 0.775 of the full height, which is 0.275 of it
    // above the middle.
    EXPECT_NEAR(screen->_plotLine->GetPosition(2).y, -height / 2 + height * 3.1f / 4.0f, 0.01f);
    EXPECT_LT(screen->_plotLine->GetPosition(0).x, screen->_plotLine->GetPosition(2).x);
    EXPECT_EQ(TextOf(std::string(kFigures) + "/TextPlotTop"), "4 s");
    EXPECT_EQ(TextOf(std::string(kFigures) + "/TextPlotFirstDay"), "Dec 22");
    EXPECT_EQ(TextOf(std::string(kFigures) + "/TextPlotLastDay"), "Dec 24");

    // A new start reads the same figures from the store.
    auto store = Game().SharedStore();
    Restart(HarnessOptions{.store = store});
    Show(GameCanvasType::StatisticsMenu);
    EXPECT_EQ(Grid(3, "TextMedian"), "2.1 s");
    EXPECT_EQ(DotsShown(), 3);
}

// The limit counts days with play, not calendar days. An extra day passes after days 0, 3, 6 and
// so on, so the thirty plotted days cover more than thirty dates. Day 10, the first one plotted,
// comes 10 + 4 = 14 days after Dec 22, which is Jan 5; day 39 comes 39 + 13 = 52 days after it,
// which is Feb 12.
TEST_F(StatisticsMenuTest, OnlyTheLastThirtyDaysOfPlayArePlotted) {
    for (int day = 0; day < 40; ++day) {
        PlayDay({{5, true, static_cast<float>(day % 7) + 1.0f}});
        if (day % 3 == 0) {
            Game().Clock().Advance(std::chrono::hours{24}); // a day without play between
        }
    }
    Show(GameCanvasType::StatisticsMenu);
    EXPECT_EQ(DotsShown(), 30);
    auto* screen = Screen<StatisticsMenu>(GameCanvasType::StatisticsMenu);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_plotLine->positionCount(), 30);
    // Forty days of play over 53 days from Dec 22: the last thirty from Jan 5 to Feb 12.
    EXPECT_EQ(TextOf(std::string(kFigures) + "/TextPlotFirstDay"), "Jan 5");
    EXPECT_EQ(TextOf(std::string(kFigures) + "/TextPlotLastDay"), "Feb 12");
}

TEST_F(StatisticsMenuTest, TheDailyStreakAndTheBestEndlessRunHaveALineEachWhenKept) {
    Show(GameCanvasType::StatisticsMenu);
    auto* screen = Screen<StatisticsMenu>(GameCanvasType::StatisticsMenu);
    ASSERT_NE(screen, nullptr);
    struct Case {
        // A null text means that the line must be hidden, not shown empty.
        ModeStandings standings;
        const char* streak;
        const char* endless;
    };
    // The order matters, since the same screen is filled again for each row: the third row must
    // hide the streak line that the second showed, and the fourth must bring it back and hide the
    // other. The rows also cover the singular "1 day" and "1 board" and the comma in 1,800.
    const Case cases[] = {
        {{3, EndlessRunBest{40, 1800}}, "Daily streak: 3 days", "Best endless run: 40 boards, 1,800"},
        {{1, EndlessRunBest{1, 5}}, "Daily streak: 1 day", "Best endless run: 1 board, 5"},
        {{std::nullopt, EndlessRunBest{12, 640}}, nullptr, "Best endless run: 12 boards, 640"},
        {{2, std::nullopt}, "Daily streak: 2 days", nullptr},
    };
    for (const Case& row : cases) {
        screen->Show({}, row.standings);
        EXPECT_EQ(Game().IsShown("Canvas/StatisticsMenu/Card/TextDailyStreak"), row.streak != nullptr);
        EXPECT_EQ(Game().IsShown("Canvas/StatisticsMenu/Card/TextBestEndlessRun"), row.endless != nullptr);
        if (row.streak != nullptr) {
            EXPECT_EQ(TextOf("Canvas/StatisticsMenu/Card/TextDailyStreak"), row.streak);
        }
        if (row.endless != nullptr) {
            EXPECT_EQ(TextOf("Canvas/StatisticsMenu/Card/TextBestEndlessRun"), row.endless);
        }
    }
}

} // namespace
} // namespace zelvoria::testing
