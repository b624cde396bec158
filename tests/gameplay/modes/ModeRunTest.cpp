// The play modes' rules: an endless run lasts until its three lives are gone and counts only the
// points of boards found; a daily challenge is twelve boards, marked fast, found or missed.

#include "gameplay/modes/ModeRun.h"

#include <gtest/gtest.h>

namespace zelvoria {
namespace {

TEST(ModeRun, AnEndlessRunEndsWithItsThirdMissAndCountsTheBoardsFound) {
    ModeRun run = ModeRun::Endless();
    EXPECT_EQ(run.Lives(), kEndlessLives);
    struct Step {
        bool found;
        std::int32_t points;
        int lives;
        bool over;
    };
    const Step steps[] = {{true, 12, 3, false}, {false, 40, 2, false}, {true, 9, 2, false},
                          {false, 0, 1, false}, {true, 7, 1, false},   {false, 0, 0, true}};
    for (const Step& step : steps) {
        run.EndBoard(step.found, 2.0, step.points);
        EXPECT_EQ(run.Lives(), step.lives);
        EXPECT_EQ(run.IsOver(), step.over);
    }
    EXPECT_EQ(run.BoardsPlayed(), 6);
    EXPECT_EQ(run.Tally(), (EndlessTally{3, 28})) << "a miss scores nothing, whatever it was worth";
    run.EndBoard(true, 1.0, 100);
    EXPECT_EQ(run.Tally(), (EndlessTally{3, 28})) << "nothing counts after the end";
}

TEST(ModeRun, ADailyChallengeIsTwelveBoardsEachMarkedAndNoLivesAtStake) {
    ModeRun run = ModeRun::Daily(*CalendarDate::Parse("2027-01-05"), true);
    for (int i = 0; i < kDailyBoardCount; ++i) {
        EXPECT_FALSE(run.IsOver()) << i;
        // Found fast, found slowly and missed in turn.
        run.EndBoard(i % 3 != 2, i % 3 == 0 ? 1.5 : 6.0, 10);
    }
    EXPECT_TRUE(run.IsOver());
    EXPECT_TRUE(run.IsCounted());
    ASSERT_EQ(run.Daily().marks.size(), std::size_t(kDailyBoardCount));
    EXPECT_EQ(run.Daily().marks[0], DailyMark::FoundFast);
    EXPECT_EQ(run.Daily().marks[1], DailyMark::Found);
    EXPECT_EQ(run.Daily().marks[2], DailyMark::Missed);
    EXPECT_DOUBLE_EQ(run.Daily().totalSeconds, 4 * 1.5 + 8 * 6.0);
    EXPECT_EQ(run.Score(), 80);
    EXPECT_EQ(run.BoardsFound(), 8);
    EXPECT_FALSE(ModeRun::Daily(*CalendarDate::Parse("2027-01-05"), false).IsCounted());
}

} // namespace
} // namespace zelvoria
