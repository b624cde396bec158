/*
 * Checks the route that RouteOf gives for four rewarded videos: which screen class takes the
 * reward and which note announces it. The parameterized test compares, row by row, the whole line
 * logged for a dropped report and the opening of the note. The plain test then looks across the
 * four routes and requires that no two share a screen or a note.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "rules/RewardRouting.h"

namespace {

using zelvoria::rules::RewardedVideo;
using zelvoria::rules::RouteOf;

struct RouteCase {
    RewardedVideo video;
    const char* name;
    const char* droppedLine; // logged when the report arrives while another screen is shown
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

class RewardRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RewardRoute, NamesTheOneScreenClassItsReportsAreFor) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(RouteOf(c.video).NotReceivingLine(), c.droppedLine);
    // With start position 0, rfind can match only at index 0, so this asks whether the note begins
    // with the words; found further in, they would give npos and fail.
    EXPECT_EQ(std::string(RouteOf(c.video).earnedToast).rfind("Reward earned: ", 0), 0U);
}

INSTANTIATE_TEST_SUITE_P(Rules, RewardRoute,
                         ::testing::Values(RouteCase{RewardedVideo::ContinueLevel, "continue",
                                                     "Current active canvas is not of type GameOverMenuController"},
                                           RouteCase{RewardedVideo::ExtraLife, "extra life",
                                                     "Current active canvas is not of type LevelCompletedMenu"},
                                           RouteCase{RewardedVideo::RemoveAdsFor24Hours, "remove ads for 24 hours",
                                                     "Current active canvas is not of type StoreMenu"},
                                           RouteCase{RewardedVideo::ShowTargetToFind, "show the target",
                                                     "Current active canvas is not of type ShortV2GameController"}));

TEST(RewardRouting, EveryRewardHasAScreenAndANoteOfItsOwn) {
    std::set<std::string> screens;
    std::set<std::string> toasts;
    for (RewardedVideo video : {RewardedVideo::ContinueLevel, RewardedVideo::ExtraLife,
                                RewardedVideo::RemoveAdsFor24Hours, RewardedVideo::ShowTargetToFind}) {
        // The sets hold std::string, so equal texts collapse by content, not by pointer: two
        // videos sharing a screen would leave 3 entries instead of 4.
        screens.insert(RouteOf(video).receivingScreenClass);
        toasts.insert(RouteOf(video).earnedToast);
    }
    EXPECT_EQ(screens.size(), 4U);
    EXPECT_EQ(toasts.size(), 4U);
}

} // namespace
