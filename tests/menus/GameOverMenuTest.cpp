/*
 * Checks what a player can do after losing: pay a star to continue, watch a video instead, replay
 * the level or leave. The tests write the lost state into GameDataManager, show the screen, tap
 * buttons by their scene path, and then compare stored data, visible panels and started sounds.
 * The fixture supplies a common lost state, the tap on the continue button and the checks for a
 * continued game. Two parameterised suites build on it, one for stars and ad settings, the other
 * for the order in which video reports arrive.
 */
#include <ostream>
#include <string>
#include <vector>

#include "MenuTest.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kScreen = "Canvas/GameOverMenu";
// The buttons sit below ButtonIconGroup, while the two panels are siblings of that group. That is
// why a test can expect the group to be hidden and a panel to be shown at the same time.
constexpr const char* kButtons = "Canvas/GameOverMenu/ButtonIconGroup/Buttons";
constexpr const char* kAdPanel = "Canvas/GameOverMenu/PanelContinueWithRewardedAd";
constexpr const char* kStarPanel = "Canvas/GameOverMenu/PanelNotEnoughStar";

std::string Path(const char* base, const char* leaf) { return std::string(base) + "/" + leaf; }

class GameOverMenuTest : public MenuTest {
protected:
    // Lost on the fourth board of the third level with 40 points.
    void LoseAt(int stars, bool adsRemoved) {
        // Both indexes count from zero, so 2 and 3 mean the third level and the fourth board. The
        // board must not be 0 here, because a loss on the first board offers no continue button
        // for TapContinue to press.
        GameDataManager::SetLevelIndex(2);
        GameDataManager::SetLevelSubIndex(3);
        GameDataManager::SetScore(40);
        GameDataManager::SetLife(0);
        GameDataManager::SetStar(stars);
        GameDataManager::SetAllAdsRemoved(adsRemoved);
        // Any value other than 10 would serve: ExpectContinued looks for 10, so starting from 4
        // proves that continuing resets the counter.
        GameDataManager::SetCorrectAnswerRemainingForStarReward(4);
        // The data is written before the screen is shown so that it opens on this state. Sounds
        // are cleared last, which leaves the opening sounds out of later counts.
        Show(GameCanvasType::GameOverMenu);
        ClearSounds();
    }

    // The one continue button on show.
    bool TapContinue() {
        // The two buttons are variants of one action and exactly one may be visible. If that rule
        // is broken the failure is recorded and the tap still goes ahead, on the ads-removed
        // variant when that one is visible and on the other when it is not.
        const bool removed = Game().IsShown(Path(kButtons, "ButtonContinueWithRewardedAdsRemoved"));
        const bool withAd = Game().IsShown(Path(kButtons, "ButtonContinueWithRewardedAd"));
        EXPECT_NE(removed, withAd) << "exactly one continue button shows";
        return Game().Tap(
            Path(kButtons, removed ? "ButtonContinueWithRewardedAdsRemoved" : "ButtonContinueWithRewardedAd"));
    }

    // Continuing refills life from 0 to 3 and keeps the score of 40, the level and the board.
    // Stars are left to the caller, because paying takes one and a watched video takes none.
    void ExpectContinued() {
        EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
        EXPECT_EQ(GameDataManager::GetLife(), 3);
        EXPECT_EQ(GameDataManager::GetScore(), 40);
        EXPECT_EQ(GameDataManager::GetLevelIndex(), 2);
        EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 3);
        EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 10);
    }
};

TEST_F(GameOverMenuTest, ShowsTheScoreAndTheBestScore) {
    // The order matters: the best score is never set directly but follows from the scores stored.
    // Storing 120 and then 35 leaves 35 as the current score and 120 as the best.
    GameDataManager::SetScore(120);
    GameDataManager::SetScore(35);
    GameDataManager::SetLevelSubIndex(2);
    Show(GameCanvasType::GameOverMenu);
    EXPECT_EQ(TextOf(Path(kScreen, "ScoreCard/TextYourScore")), "35");
    EXPECT_EQ(TextOf(Path(kScreen, "ScoreCard/TextHighestScore")), "120");
    EXPECT_TRUE(IsSounding("game_over"));
}

TEST_F(GameOverMenuTest, LostOnTheLevelsFirstBoardThereIsNothingToContinue) {
    GameDataManager::SetLevelSubIndex(0);
    Show(GameCanvasType::GameOverMenu);
    // Both variants are checked, so the result does not depend on which one the ad setting would
    // select.
    EXPECT_FALSE(Game().IsShown(Path(kButtons, "ButtonContinueWithRewardedAd")));
    EXPECT_FALSE(Game().IsShown(Path(kButtons, "ButtonContinueWithRewardedAdsRemoved")));
    EXPECT_TRUE(Game().IsShown(Path(kButtons, "ButtonReplay")));
    EXPECT_TRUE(Game().IsShown(Path(kButtons, "ButtonMainMenu")));
}

struct ContinueCase {
    const char* name;
    int stars;
    bool adsRemoved;
    // Where the tap leads: "continued", or the panel that opens.
    const char* outcome;

    // GoogleTest finds this overload by argument lookup and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }
};

class GameOverContinue : public GameOverMenuTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(GameOverContinue, PaysAStarOrOffersWhatThePlayerCanDoInstead) {
    const ContinueCase& c = GetParam();
    LoseAt(c.stars, c.adsRemoved);
    ASSERT_TRUE(TapContinue());
    // Made a std::string so that == compares the text; on the const char pointers it would compare
    // addresses. Whatever is not "continued" goes down the panel path, where the text has to match
    // one of the two literals below or both panels are expected to be hidden.
    const std::string outcome = c.outcome;
    if (outcome == "continued") {
        ExpectContinued();
        EXPECT_EQ(GameDataManager::GetStar(), c.stars - 1);
        EXPECT_EQ(Started("not_enough_star"), 0);
        return;
    }
    // With no star to pay, the screen stays, the star count is unchanged and the warning sounds
    // once. Exactly one panel replaces the button group.
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameOverMenu);
    EXPECT_EQ(GameDataManager::GetStar(), c.stars);
    EXPECT_EQ(Started("not_enough_star"), 1);
    EXPECT_EQ(Game().IsShown(kAdPanel), outcome == "video offer");
    EXPECT_EQ(Game().IsShown(kStarPanel), outcome == "not enough stars");
    EXPECT_FALSE(Game().IsShown(Path(kScreen, "ButtonIconGroup")));
}

// A star settles the matter whatever the ad setting; the setting only decides which panel opens
// when there is none. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Stars, GameOverContinue,
                         ::testing::Values(ContinueCase{"OneStar", 1, false, "continued"},
                                           ContinueCase{"OneStarWithAdsRemoved", 1, true, "continued"},
                                           ContinueCase{"NoStar", 0, false, "video offer"},
                                           ContinueCase{"NoStarWithAdsRemoved", 0, true, "not enough stars"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Steps of a scripted video: two reports to the manager, and a frame boundary that can be placed
// between them.
enum class Report { Earned, Closed, NextFrame };

struct VideoCase {
    const char* name;
    std::vector<Report> reports;
    bool continued;

    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

class GameOverVideo : public GameOverMenuTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(GameOverVideo, ContinuesForFreeOnceTheVideoWasWatchedAndClosed) {
    LoseAt(0, false);
    ASSERT_TRUE(TapContinue());
    ASSERT_TRUE(Game().IsShown(kAdPanel));
    ClearSounds();
    // The reports are delivered by calling the manager directly, so no video has to play and their
    // order is fully under the test's control.
    for (Report report : GetParam().reports) {
        switch (report) {
        case Report::Earned: Manager().OnContiuneGameRewardEarned(); break;
        case Report::Closed: Manager().OnContiuneGameRewardAdClosed(); break;
        case Report::NextFrame: Game().Frames(1); break;
        }
    }
    Game().Frames(2);
    if (GetParam().continued) {
        ExpectContinued();
        // Zero stars before and after shows that this way of continuing is free.
        EXPECT_EQ(GameDataManager::GetStar(), 0);
        EXPECT_EQ(Started("reward_earned"), 1);
    } else {
        EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameOverMenu);
        // Closing the video early must not cost the player the offer: the panel stays open and
        // life remains 0.
        EXPECT_TRUE(Game().IsShown(kAdPanel));
        EXPECT_EQ(GameDataManager::GetLife(), 0);
    }
}

// The two reports may come in either order with a frame between them, and both are needed. A close
// without a reward does not continue the game.
INSTANTIATE_TEST_SUITE_P(
    Reports, GameOverVideo,
    ::testing::Values(VideoCase{"EarnedThenClosed", {Report::Earned, Report::NextFrame, Report::Closed}, true},
                      VideoCase{"ClosedThenEarned", {Report::Closed, Report::NextFrame, Report::Earned}, true},
                      VideoCase{"ClosedWithoutEarned", {Report::Closed, Report::NextFrame}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GameOverMenuTest, AFailedVideoSaysSoAndLeavesTheOfferOpenForAnotherTry) {
    LoseAt(0, false);
    ASSERT_TRUE(TapContinue());
    ASSERT_TRUE(Game().Tap(Path(kAdPanel, "Card/ButtonWatch")));
    Game().Frames(2);
    EXPECT_EQ(MessageShown(), "Check internet connection, Ad can not be loaded!");
    EXPECT_TRUE(Game().IsShown(kAdPanel));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameOverMenu);
    // The failure was seen and forgotten: a later video counts on its own.
    Manager().OnContiuneGameRewardEarned();
    Manager().OnContiuneGameRewardAdClosed();
    Game().Frames(2);
    ExpectContinued();
}

TEST_F(GameOverMenuTest, TheBackKeyClosesAPanelFirstAndThenGoesToTheMainMenu) {
    LoseAt(0, false);
    ASSERT_TRUE(TapContinue());
    // Sounds are counted from here without another clear. The count stays at 0 after the first
    // press, which only closes the panel, and reaches 1 after the second, which leaves the screen.
    ClearSounds();
    Game().Back();
    EXPECT_FALSE(Game().IsShown(kAdPanel));
    EXPECT_TRUE(Game().IsShown(Path(kScreen, "ButtonIconGroup")));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameOverMenu);
    EXPECT_EQ(Started("button_back"), 0);
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    EXPECT_FALSE(IsSounding("game_over"));
}

TEST_F(GameOverMenuTest, ReplayStartsTheSameLevelAfresh) {
    // Starting with two stars shows that a replay is not charged. Score and board go back to 0 and
    // life to 3, while the level index stays at 2.
    LoseAt(2, false);
    ASSERT_TRUE(Game().Tap(Path(kButtons, "ButtonReplay")));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 2);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    EXPECT_EQ(GameDataManager::GetStar(), 2);
}

TEST_F(GameOverMenuTest, TheNotEnoughStarsPanelClosesWithTheBackSound) {
    // No star and no ads is the combination that leads to this panel. Its close button plays the
    // back sound, unlike the back key on the video offer, which closes it silently.
    LoseAt(0, true);
    ASSERT_TRUE(TapContinue());
    ASSERT_TRUE(Game().Tap(Path(kStarPanel, "Card/ButtonClose")));
    EXPECT_FALSE(Game().IsShown(kStarPanel));
    EXPECT_TRUE(Game().IsShown(Path(kScreen, "ButtonIconGroup")));
    EXPECT_EQ(Started("button_back"), 1);
}

} // namespace
} // namespace zelvoria::testing
