// The figures a benchmark run reports: the printed line, and the JSON file a later run is compared with.

#include "Figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

// A missing or broken file gives a discarded value instead of an exception; is_object() is false
// for it, so the check in the test reports it.
nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The saved entry of the figure named `name`, or null.
nlohmann::json Saved(const nlohmann::json& file, const std::string& name) {
    for (const auto& figure : file.at("figures")) {
        if (figure.at("name") == name) {
            return figure;
        }
    }
    // Calling at() on this null throws, so a figure that was not saved fails the test instead of
    // passing unnoticed.
    return nullptr;
}

TEST(Figures, ALineSaysGameBaselineAndTheirRatio) {
    struct Case {
        double game;
        double baseline;
        const char* line;
    };
    // The ratio is game divided by baseline: 0.0001 / 0.25 gives 0.0004. In the third case the
    // ratio 645.3 is printed as 645 while the game figure keeps its decimal, so the two are not
    // rounded alike. A baseline of 0 has to print nan, not inf.
    const Case cases[] = {
        {2, 4, "frame: game 2 ms, baseline 4 ms, ratio 0.5\n"},
        {0.0001, 0.25, "frame: game 0.0001 ms, baseline 0.25 ms, ratio 0.0004\n"},
        {645.3, 1, "frame: game 645.3 ms, baseline 1 ms, ratio 645\n"},
        {3, 0, "frame: game 3 ms, baseline 0 ms, ratio nan\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        bench::ReportFigure("frame", c.game, c.baseline, "ms");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        // The newest figure is last in the list. Its ratio is kept unrounded, 645.3 where the line
        // says 645, so the list and not the printed text is the source for exact values.
        const bench::Figure kept = bench::ReportedFigures().back();
        EXPECT_EQ(kept.name, "frame");
        EXPECT_EQ(kept.game, c.game);
        EXPECT_EQ(kept.baseline, c.baseline);
        EXPECT_EQ(kept.unit, "ms");
        if (c.baseline != 0) {
            EXPECT_DOUBLE_EQ(kept.ratio, c.game / c.baseline);
        } else {
            EXPECT_TRUE(std::isnan(kept.ratio));
        }
    }
}

TEST(Figures, TheRunIsSavedAndTheRunBeforeIsKeptAndComparedWith) {
    testing_support::TempFolder temp;
    const auto last = temp.Path() / "bench-last.json";
    const auto previous = temp.Path() / "bench-previous.json";

    // 0.01 / 0.5 gives the ratio 0.02 that is expected in the file and again, as the earlier
    // value, in the second comparison.
    bench::ReportFigure("save setter median", 0.01, 0.5, "ms");
    bench::ReportFigure("no baseline", 1, 0, "x");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(bench::SaveFigures(last, previous));
    testing::internal::GetCapturedStdout();
    const nlohmann::json first = Read(last);
    ASSERT_TRUE(first.is_object());
    EXPECT_TRUE(first.at("time").is_string());
    EXPECT_EQ(Saved(first, "save setter median"),
              (nlohmann::json{
                  {"name", "save setter median"}, {"game", 0.01}, {"baseline", 0.5}, {"ratio", 0.02}, {"unit", "ms"}}));
    // JSON has no NaN, and nlohmann::json writes it as null, so a reader of the file must be ready
    // for a ratio that is not a number.
    EXPECT_TRUE(Saved(first, "no baseline").at("ratio").is_null()) << "a ratio without a baseline is no number";
    // The first save finds no earlier file, so there is nothing to keep as the previous run.
    EXPECT_FALSE(std::filesystem::exists(previous));

    // The same name is reported again with 0.02 / 0.5 = 0.04. Entries are matched by name, which
    // is how the printed line can set 0.04 against the 0.02 of the file before.
    bench::ReportFigure("save setter median", 0.02, 0.5, "ms");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(bench::SaveFigures(last, previous));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read(previous), first) << "the run before is kept as it was";
    EXPECT_EQ(Saved(Read(last), "save setter median").at("game"), 0.02) << "the newest figure of a name is saved";
    EXPECT_NE(printed.find("save setter median: ratio 0.04, was 0.02"), std::string::npos) << printed;
}

} // namespace
