// The figures a benchmark run reports: the printed line, and the JSON file a later run is compared with.

#include "Figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// Pins down the text and JSON that the benchmark helpers produce. ReportFigure prints one line and
// adds a figure to a list that lasts between calls; SaveFigures writes the figures to a file,
// moves the earlier run aside and prints a summary. The tests capture standard output around these
// calls and read the files back as JSON. A missing or malformed file parses to a discarded value
// instead of throwing, so callers check is_object() before they look inside.
nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The saved entry of the figure named `name`, or null.
nlohmann::json Saved(const nlohmann::json& file, const std::string& name) {
    // at() throws when the member is absent, so a file of the wrong shape fails the test instead
    // of looking like a missing figure.
    for (const auto& figure : file.at("figures")) {
        if (figure.at("name") == name) {
            return figure;
        }
    }
    return nullptr;
}

// The printed line up to its load average, which is the machine's and checked apart.
std::string LineWithoutLoad(const std::string& line) {
    // Searching from the end keeps a figure name that itself contains ", load " from cutting the
    // line early.
    const std::size_t load = line.rfind(", load ");
    EXPECT_NE(load, std::string::npos) << line;
    EXPECT_EQ(line.back(), '\n');
    // EXPECT_NE does not stop the test, so a line without the load part is returned whole and the
    // caller's comparison shows it.
    return load == std::string::npos ? line : line.substr(0, load);
}

TEST(Figures, ALineSaysMediansSpreadsRatioAndWhetherTheTargetIsMet) {
    struct Case {
        std::vector<double> game;
        std::vector<double> baseline;
        bench::Target target;
        const char* line;
        // Empty both when no target was given and when the ratio is not a number, so "no verdict"
        // stays distinct from "missed".
        std::optional<bool> met;
    };
    using bench::Target;
    // In the second case 3, 4, 4, 5 has median 4 and 2 / 4 = 0.5 is within 1.5. In the fourth the
    // median of 400 and 600 is 500, and exactly reaching the limit counts as met. In the fifth the
    // ratio 0.12 plays no part: 0.06 ms itself is held against 0.05 ms.
    const Case cases[] = {
        {{2}, {4}, {}, "frame: game 2 ms (2-2, 1 sample), baseline 4 ms (4-4, 1 sample), ratio 0.5", std::nullopt},
        {{3, 1, 2},
         {4, 4, 5, 3},
         Target::RatioAtMost(1.5),
         "frame: game 2 ms (1-3, 3 samples), baseline 4 ms (3-5, 4 samples), ratio 0.5, target <= 1.5x: met",
         true},
        {{9, 7, 8},
         {4},
         Target::RatioAtMost(1.5),
         "frame: game 8 ms (7-9, 3 samples), baseline 4 ms (4-4, 1 sample), ratio 2, target <= 1.5x: MISSED",
         false},
        {{600, 400},
         {1},
         Target::RatioAtLeast(500),
         "frame: game 500 ms (400-600, 2 samples), baseline 1 ms (1-1, 1 sample), ratio 500, target >= 500x: met",
         true},
        {{0.06},
         {0.5},
         Target::GameAtMost(0.05),
         "frame: game 0.06 ms (0.06-0.06, 1 sample), baseline 0.5 ms (0.5-0.5, 1 sample), ratio 0.12, target <= "
         "0.05 ms: MISSED",
         false},
        {{3},
         {0},
         Target::RatioAtMost(2),
         "frame: game 3 ms (3-3, 1 sample), baseline 0 ms (0-0, 1 sample), ratio nan, target <= 2x: no figure",
         std::nullopt},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        bench::ReportFigure("frame", c.game, c.baseline, "ms", c.target);
        EXPECT_EQ(LineWithoutLoad(testing::internal::GetCapturedStdout()), c.line);
        const bench::Figure kept = bench::ReportedFigures().back();
        EXPECT_EQ(kept.name, "frame");
        EXPECT_EQ(kept.unit, "ms");
        EXPECT_EQ(kept.met, c.met) << c.line;
        EXPECT_EQ(kept.game.samples, c.game.size());
        // NaN compares unequal even to itself, so a zero baseline needs isnan.
        if (kept.baseline.median != 0) {
            EXPECT_DOUBLE_EQ(kept.ratio, kept.game.median / kept.baseline.median);
        } else {
            EXPECT_TRUE(std::isnan(kept.ratio));
        }
    }
}

TEST(Figures, TheMedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
    // Sorted this is 1, 2, 4, 5, so the median is (2 + 4) / 2 = 3; the input need not be in order.
    EXPECT_EQ(bench::SpreadOf({5, 1, 4, 2}).median, 3);
    EXPECT_EQ(bench::SpreadOf({5, 1, 4}).median, 4);
    const bench::Spread spread = bench::SpreadOf({7, 3, 9, 1, 5});
    EXPECT_EQ(spread.low, 1);
    EXPECT_EQ(spread.high, 9);
    EXPECT_EQ(spread.samples, 5u);
    EXPECT_TRUE(std::isnan(bench::SpreadOf({}).median));
}

TEST(Figures, TheRunIsSavedAndTheRunBeforeIsKeptAndComparedWith) {
    testing_support::TempFolder temp;
    const auto last = temp.Path() / "bench-last.json";
    const auto previous = temp.Path() / "bench-previous.json";

    testing::internal::CaptureStdout();
    // The median of 0.005, 0.01 and 0.03 is 0.01, which gives the ratio 0.01 / 0.5 = 0.02 expected
    // below.
    bench::ReportFigure("save setter median", {0.01, 0.03, 0.005}, {0.5}, "ms", bench::Target::GameAtMost(0.05));
    bench::ReportFigure("no baseline", {1}, {0}, "x");
    bench::ReportFigure("start-up", {3}, {1}, "ms", bench::Target::RatioAtMost(1.5));
    ASSERT_TRUE(bench::SaveFigures(last, previous));
    const std::string summary = testing::internal::GetCapturedStdout();
    // Three figures were reported but "no baseline" has no target, so two are counted; start-up
    // misses with 3 / 1 = 3 against 1.5.
    EXPECT_NE(summary.find("Targets: 1 of 2 met\n  MISSED: start-up\n"), std::string::npos) << summary;
    const nlohmann::json first = Read(last);
    ASSERT_TRUE(first.is_object());
    EXPECT_TRUE(first.at("time").is_string());
    nlohmann::json setter = Saved(first, "save setter median");
    ASSERT_TRUE(setter.is_object());
    EXPECT_TRUE(setter.at("load").is_number() || setter.at("load").is_null());
    // The load varies with the machine, so it is removed before the whole entry is compared.
    setter.erase("load");
    EXPECT_EQ(setter,
              (nlohmann::json{{"name", "save setter median"},
                              {"game", 0.01},
                              {"baseline", 0.5},
                              {"ratio", 0.02},
                              {"unit", "ms"},
                              {"gameSpread", {{"median", 0.01}, {"low", 0.005}, {"high", 0.03}, {"samples", 3}}},
                              {"baselineSpread", {{"median", 0.5}, {"low", 0.5}, {"high", 0.5}, {"samples", 1}}},
                              {"target", "<= 0.05 ms"},
                              {"met", true}}));
    EXPECT_TRUE(Saved(first, "no baseline").at("ratio").is_null()) << "a ratio without a baseline is no number";
    EXPECT_EQ(Saved(first, "start-up").at("met"), false);
    // The first save found no earlier file, so there was nothing to move aside.
    EXPECT_FALSE(std::filesystem::exists(previous));

    testing::internal::CaptureStdout();
    // The same name again, now with 0.02 / 0.5 = 0.04, to be compared with the 0.02 saved before.
    bench::ReportFigure("save setter median", {0.02}, {0.5}, "ms");
    ASSERT_TRUE(bench::SaveFigures(last, previous));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read(previous), first) << "the run before is kept as it was";
    EXPECT_EQ(Saved(Read(last), "save setter median").at("game"), 0.02) << "the newest figure of a name is saved";
    EXPECT_NE(printed.find("save setter median: ratio 0.04, was 0.02"), std::string::npos) << printed;
}

} // namespace
