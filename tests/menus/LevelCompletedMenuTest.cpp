/*
 * Checks the extra life offered for a video on the level completed screen. OpenOffer() starts from
 * two lives and opens the panel, and Send() then gives the manager the two reports of a video,
 * earned and closed, in a chosen order and spacing. The life is granted once both have come,
 * whichever is first. The other tests cover a video that cannot be shown, the screen's sounds,
 * removed ads, a second visit and reports that come after the screen was left.
 */
#include <ostream>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "menus/LevelCompletedMenu.h"

namespace zelvoria::testing {
namespace {

// NextFrame is no report: it lets a frame pass, so a case can set two reports apart or leave them
// in one frame.
enum class Report { Earned, Closed, NextFrame };

struct RewardCase {
    const char* name;
    std::vector<Report> reports;
    bool lifeGranted;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages instead of raw bytes.
    friend void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }
};

constexpr const char* kScreen = "Canvas/LevelCompletedMenu";

class LevelCompletedMenuTest : public MenuTest {
protected:
    // Two lives are set on every call, so a grant always shows as 3. The panel takes the place of
    // the buttons, and both halves of that exchange are checked.
    void OpenOffer() {
        GameDataManager::SetLife(2);
        Show(GameCanvasType::LevelCompletedMenu);
        ASSERT_TRUE(Game().Tap(std::string(kScreen) + "/ButtonIconGroup/ButtonRewardedAd"));
        ASSERT_TRUE(Game().IsShown(std::string(kScreen) + "/PanelGetExtraLife"));
        ASSERT_FALSE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup"));
    }

    // No video runs here; the manager is called directly, in the order of the list.
    void Send(const std::vector<Report>& reports) {
        for (Report report : reports) {
            switch (report) {
            case Report::Earned: Manager().OnExtraLifeRewardEarned(); break;
            case Report::Closed: Manager().OnExtraLifeRewardAdClosed(); break;
            case Report::NextFrame: Game().Frames(1); break;
            }
        }
    }
};

// Adds the parameter to the shared fixture, which the TEST_F tests use without one.
class LevelCompletedRewards : public LevelCompletedMenuTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelCompletedRewards, OneLifeOnlyOnceTheVideoWasWatchedToTheEndAndClosed) {
    OpenOffer();
    ClearSounds();
    Send(GetParam().reports);
    // Some cases end on a report, so frames must pass before its effect can be seen on the screen.
    Game().Frames(2);

    const std::string title = TextOf(std::string(kScreen) + "/Title");
    const std::string lives = TextOf(std::string(kScreen) + "/TextYouWinExtraLife");
    if (GetParam().lifeGranted) {
        EXPECT_EQ(GameDataManager::GetLife(), 3);
        EXPECT_EQ(title, "Extra 1xUP Reward");
        // The label goes from 1xUP to 2xUP while the stored lives go from 2 to 3; they are
        // separate counts.
        EXPECT_EQ(lives, "2xUP");
        EXPECT_EQ(Started("reward_earned"), 1);
        EXPECT_EQ(Started("button_back"), 1);
        EXPECT_FALSE(Game().IsShown(std::string(kScreen) + "/PanelGetExtraLife"));
        EXPECT_TRUE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup"));
        // The offer cannot be taken twice on one visit.
        EXPECT_FALSE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup/ButtonRewardedAd"));
    } else {
        EXPECT_EQ(GameDataManager::GetLife(), 2);
        EXPECT_EQ(title, "Congratulations!");
        EXPECT_EQ(lives, "1xUP");
        EXPECT_EQ(Started("reward_earned"), 0);
        // With one report still missing the offer stays open and waits.
        EXPECT_TRUE(Game().IsShown(std::string(kScreen) + "/PanelGetExtraLife"));
    }
}

// The last argument makes the case's name part of the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Reports, LevelCompletedRewards,
    ::testing::Values(
        RewardCase{"EarnedThenClosed", {Report::Earned, Report::NextFrame, Report::Closed}, true},
        RewardCase{"ClosedThenEarned", {Report::Closed, Report::NextFrame, Report::NextFrame, Report::Earned}, true},
        RewardCase{"BothInOneFrame", {Report::Earned, Report::Closed}, true},
        RewardCase{"ClosedWithoutEarned", {Report::Closed, Report::NextFrame}, false},
        RewardCase{"EarnedButNotYetClosed", {Report::Earned, Report::NextFrame}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LevelCompletedMenuTest, AVideoThatCannotBeShownSaysSoAndClosesTheOffer) {
    OpenOffer();
    ClearSounds();
    // The network fills no ad: the placement reports the failure.
    ASSERT_TRUE(Game().Tap(std::string(kScreen) + "/PanelGetExtraLife/Card/ButtonWatch"));
    Game().Frames(2);
    EXPECT_EQ(MessageShown(), "Check internet connection, Ad can not be loaded!");
    EXPECT_FALSE(Game().IsShown(std::string(kScreen) + "/PanelGetExtraLife"));
    EXPECT_TRUE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup"));
    EXPECT_EQ(Started("button_back"), 1);
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    // The message goes by itself.
    Game().Seconds(3.2f);
    EXPECT_EQ(MessageShown(), "");
}

TEST_F(LevelCompletedMenuTest, WatchingStopsTheScreensSoundsForGood) {
    OpenOffer();
    // Asserted first, as silence later would prove nothing if the heartbeat had never started.
    ASSERT_TRUE(IsSounding("heartbeat"));
    ASSERT_TRUE(Game().Tap(std::string(kScreen) + "/PanelGetExtraLife/Card/ButtonWatch"));
    // Several frames pass so that a sound started again by a later frame would be noticed.
    Game().Frames(3);
    EXPECT_FALSE(IsSounding("heartbeat"));
    EXPECT_FALSE(IsSounding("next_level"));
}

TEST_F(LevelCompletedMenuTest, WithRewardedVideosRemovedThereIsNoOffer) {
    GameDataManager::SetAllAdsRemoved(true);
    Show(GameCanvasType::LevelCompletedMenu);
    EXPECT_FALSE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup/ButtonRewardedAd"));
    // The continue button shows that the offer alone is gone and not the whole group.
    EXPECT_TRUE(Game().IsShown(std::string(kScreen) + "/ButtonIconGroup/ButtonContinue"));
}

TEST_F(LevelCompletedMenuTest, EveryVisitStartsAfreshAndTheBackKeyStartsTheNextLevel) {
    OpenOffer();
    Send({Report::Earned, Report::Closed, Report::NextFrame});
    ASSERT_EQ(TextOf(std::string(kScreen) + "/TextYouWinExtraLife"), "2xUP");
    Show(GameCanvasType::MainMenu);
    // Tapping the offer again also shows that its button is back after the first grant hid it.
    OpenOffer();
    EXPECT_EQ(TextOf(std::string(kScreen) + "/Title"), "Congratulations!");
    EXPECT_EQ(TextOf(std::string(kScreen) + "/TextYouWinExtraLife"), "1xUP");
    // The back key goes on to the next level, also with the offer open.
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    EXPECT_FALSE(IsSounding("heartbeat"));
}

TEST_F(LevelCompletedMenuTest, AReportForAScreenLeftBehindGrantsNothing) {
    OpenOffer();
    Game().Back();
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    // The capture has to exist before the reports are sent, or their log lines would be missed.
    engine::LogCapture capture;
    Send({Report::Earned, Report::Closed, Report::NextFrame});
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    // One line for each of the two reports; the frame between visits to the manager adds none.
    EXPECT_EQ(capture.Count("Current active canvas is not of type LevelCompletedMenu"), 2);
}

} // namespace
} // namespace zelvoria::testing
