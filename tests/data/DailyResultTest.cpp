// The daily challenge's shared line: a fixed run reads exactly so, and its marks keep in the entry.

#include "data/DailyResult.h"

#include <gtest/gtest.h>

namespace zelvoria {
namespace {

TEST(DailyResult, TheSharedLineOfAFixedRun) {
    DailyRun run;
    run.date = *CalendarDate::Parse("2027-01-05");
    const bool found[] = {true, true, true, false, true, true, true, true, false, true, true, true};
    const double seconds[] = {1.2, 3.0, 3.1, 8.0, 2.5, 6.0, 2.9, 4.4, 15.0, 1.0, 12.5, 9.8};
    for (std::size_t i = 0; i < 12; ++i) {
        run.marks.push_back(MarkOf(found[i], seconds[i]));
        run.totalSeconds += seconds[i];
    }
    EXPECT_EQ(DailyResultLine(run, "https://www.zelvoria.example"),
              "Zelvoria daily 2027-01-05: 10/12 in 1:09 "
              "\U0001F7E9\U0001F7E9\U0001F7E8\u2B1B\U0001F7E9\U0001F7E8\U0001F7E9\U0001F7E8\u2B1B\U0001F7E9"
              "\U0001F7E8\U0001F7E8 https://www.zelvoria.example");
    // A run without a link to share ends at its marks.
    EXPECT_EQ(DailyResultLine({run.date, {DailyMark::Missed}, 59.6}, ""),
              "Zelvoria daily 2027-01-05: 0/1 in 1:00 \u2B1B");
}

TEST(DailyResult, EveryMarkHasALetterOfItsOwnAndNoOtherLetterIsAMark) {
    for (const DailyMark mark : {DailyMark::FoundFast, DailyMark::Found, DailyMark::Missed}) {
        EXPECT_EQ(MarkOfLetter(MarkLetter(mark)), mark);
    }
    for (const char letter : {'M', 'x', ' ', '\0'}) {
        EXPECT_FALSE(MarkOfLetter(letter)) << int(letter);
    }
}

} // namespace
} // namespace zelvoria
