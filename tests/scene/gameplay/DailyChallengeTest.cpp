// The daily challenge: the boards of a date are pinned (every player gets these on that calendar
// day), and they grow harder as measured.

#include "scene/gameplay/DailyChallenge.h"
#include "data/CalendarDate.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/LevelContent.h"
#include "scene/gameplay/BoardMaker.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zelvoria {
namespace {

const BoardMaker& Maker() {
    static const LevelContent levels = LevelContent::Read(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
    static const BoardMaker maker(levels, fs::path(ZELVORIA_RESOURCES_DIR));
    return maker;
}

std::string Hex(const std::u32string& emoji) {
    std::string text;
    for (const char32_t c : emoji) {
        char part[12];
        std::snprintf(part, sizeof part, "%s%X", text.empty() ? "" : " ", static_cast<unsigned>(c));
        text += part;
    }
    return text;
}

// A board as a line: its pictures' emoji, its grid and its measured difficulty.
std::string Describe(const MadeBoard& made) {
    char d[16];
    std::snprintf(d, sizeof d, "%.2f", made.board.measure->difficulty);
    return std::string(KindName(KindOf(made.board))) + " " + Hex(made.board.sameRecipe.emoji) + " / " +
           Hex(made.board.oddRecipe.emoji) + " " + made.board.GridName() + " d " + d;
}

std::vector<MadeBoard> BoardsOf(const char* date) {
    const CalendarDate day = *CalendarDate::Parse(date);
    std::vector<MadeBoard> boards;
    for (int i = 0; i < kDailyBoardCount; ++i) {
        boards.push_back(Maker().Make(DailyBoardSeed(day, i), DailyBoardAsk(i)));
    }
    return boards;
}

// Made once and written down: a change to the drawer, the painter, the measure or the shipped
// pictures that moves a day's boards shows here (and would give players of one day different boards).
const std::vector<std::pair<const char*, std::vector<std::string>>> kPinned = {
    {"2027-01-05",
     {
         "mirrored 1F45E / 1F45E 3x3 d -6.20",
         "scaled 1F486 / 1F486 3x3 d -5.97",
         "scaled 1F4C2 / 1F4C2 3x3 d -5.76",
         "scaled 1FAA2 / 1FAA2 3x3 d -5.56",
         "turned 1F9C8 / 1F9C8 4x4 d -4.76",
         "scaled 1F624 / 1F624 4x4 d -4.84",
         "scaled 1F69D / 1F69D 5x5 d -4.52",
         "detail 1F479 / 1F479 4x4 d -4.08",
         "detail 25FE / 25FE 4x4 d -3.66",
         "detail 1F9C9 / 1F9C9 4x4 d -3.79",
         "detail 1FA92 / 1FA92 5x5 d -3.30",
         "detail 1F35C / 1F35C 5x5 d -3.02",
     }},
    {"2027-07-14",
     {
         "mirrored 1F9A4 / 1F9A4 3x3 d -6.21",
         "scaled 1F317 / 1F317 3x3 d -5.79",
         "turned 1F306 / 1F306 3x3 d -5.88",
         "turned 1FA88 / 1FA88 3x3 d -5.45",
         "turned 1FA75 / 1FA75 3x3 d -5.20",
         "detail 1F509 / 1F509 3x3 d -4.73",
         "turned 1F988 / 1F988 4x4 d -4.35",
         "detail 1F9C4 / 1F9C4 4x4 d -4.42",
         "detail 26F8 FE0F / 26F8 FE0F 4x4 d -3.83",
         "detail 1F536 / 1F536 5x5 d -3.54",
         "detail 1F4F1 / 1F4F1 5x5 d -3.18",
         "turned 1F6FB / 1F6FB 6x6 d -2.82",
     }},
};

TEST(DailyChallenge, TheBoardsOfAGivenDateArePinned) {
    for (const auto& [date, pinned] : kPinned) {
        SCOPED_TRACE(date);
        const std::vector<MadeBoard> boards = BoardsOf(date);
        ASSERT_EQ(boards.size(), pinned.size());
        for (std::size_t i = 0; i < boards.size(); ++i) {
            EXPECT_EQ(Describe(boards[i]), pinned[i]) << "board " << i;
        }
    }
}

TEST(DailyChallenge, TheBoardsGrowHarderAsMeasuredAndTwoDaysShareNone) {
    const std::vector<MadeBoard> first = BoardsOf("2027-01-05"), next = BoardsOf("2027-01-06");
    const auto difficulty = [](const MadeBoard& made) { return made.board.measure->difficulty; };
    double early = 0, late = 0;
    for (int i = 0; i < 4; ++i) {
        early += difficulty(first[static_cast<std::size_t>(i)]);
        late += difficulty(first[static_cast<std::size_t>(kDailyBoardCount - 1 - i)]);
    }
    EXPECT_GT(late / 4, early / 4 + 2.0) << "the last four boards are far harder than the first four";
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        // Each within the window of its own step of the rise, so no board falls far behind the one before.
        EXPECT_GT(difficulty(first[i + 1]), difficulty(first[i]) - 2 * kMadeBoardWindow) << i;
    }
    for (const MadeBoard& a : first) {
        for (const MadeBoard& b : next) {
            EXPECT_FALSE(a.board.sameRecipe == b.board.sameRecipe && a.board.oddRecipe == b.board.oddRecipe);
        }
    }
}

} // namespace
} // namespace zelvoria
