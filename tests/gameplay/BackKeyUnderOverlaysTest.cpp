// The back key while something covers the level screen: the hint's video (the simulated network's
// full-screen ad) and the level loading panel. The key belongs to what covers the screen, never
// to the board under it.

#include <gtest/gtest.h>

#include <ostream>

#include "gameplay/LevelScreenFixture.h"
#include "gameplay/hint/PanelShowTargetToFind.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kAd = "SimulatedAdsOverlay/FullScreenAd";

struct HintVideoCase {
    const char* name;
    float watchSeconds; // before the back key; the sample video runs 5 s
    bool rewarded;

    friend void PrintTo(const HintVideoCase& c, std::ostream* out) { *out << c.name; }
};

class BackKeyOnTheHintVideo : public LevelScreenTest, public ::testing::WithParamInterface<HintVideoCase> {};

TEST_P(BackKeyOnTheHintVideo, ClosesTheVideoAsItsCloseButtonWouldAndLeavesTheBoardWaiting) {
    const HintVideoCase& c = GetParam();
    GameDataManager::SetDiamond(0);
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    PanelShowTargetToFind* hint = level->_panelShowTargetToFind.get();
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
    ASSERT_TRUE(hint->IsPanelDisplaying());
    // The video has had time to load while the panel was up.
    Harness().Seconds(1);
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/PanelShowTargetToFind/Card/ButtonWatchAd"));
    ASSERT_TRUE(Harness().IsShown(kAd));
    const float timeLeft = level->GetTimeLeft();

    Harness().Seconds(c.watchSeconds);
    Harness().Back();
    Harness().Frames(2);

    EXPECT_FALSE(Harness().IsShown(kAd)) << "the back key closes the video";
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    EXPECT_TRUE(hint->IsPanelDisplaying()) << "the hint panel stays over the board";
    EXPECT_TRUE(IsLocked()) << "the board waits while the hint is up";
    EXPECT_EQ(hint->IsTargetSpriteShown(), c.rewarded);
    EXPECT_EQ(Harness().IsShown("Canvas/GameUI/PanelShowTargetToFind/Card/ImageTargetObject"), c.rewarded);
    EXPECT_EQ(GameDataManager::GetDiamond(), 0);

    // Long enough for a running clock to run out: it does not run.
    Harness().Seconds(20);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), timeLeft);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    // The player closes the hint and plays on.
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/PanelShowTargetToFind/Card/ButtonClose"));
    EXPECT_TRUE(IsBoardRunning());
}

INSTANTIATE_TEST_SUITE_P(Moments, BackKeyOnTheHintVideo,
                         ::testing::Values(HintVideoCase{"BeforeTheReward", 1.0f, false},
                                           HintVideoCase{"AfterTheReward", 6.0f, true}),
                         [](const ::testing::TestParamInfo<HintVideoCase>& tested) {
                             return std::string(tested.param.name);
                         });

class BackKeyOnTheLoadingPanel : public LevelScreenTest {};

TEST_F(BackKeyOnTheLoadingPanel, DoesNothingUntilTheWayBackIsOfferedThenTakesIt) {
    // A picture that is not among the resources: the level can never finish loading.
    Configuration().puzzleLevels[4]->puzzleLevelDataList[0].puzzleSameObjectSpriteReference = "levels/missing.png";
    GameDataManager::SetLevelIndex(4);
    GameDataManager::SetLevelSubIndex(0);
    GameDataManager::SetLife(3);
    Harness().Manager().SwitchCanvas(GameCanvasType::GameUI);
    constexpr const char* kPanel = "PanelLevelLoading/LevelLoadingPanel";
    constexpr const char* kWayBack = "PanelLevelLoading/LevelLoadingPanel/ButtonBackToMainMenu";
    Harness().Seconds(2);
    ASSERT_TRUE(Harness().IsShown(kPanel));
    ASSERT_FALSE(Harness().IsShown(kWayBack));

    Harness().Back();
    Harness().Frames(2);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    EXPECT_TRUE(Harness().IsShown(kPanel));
    EXPECT_TRUE(Level()->panelLevelLoading->IsLoading());

    ASSERT_TRUE(WaitFor([&] { return Harness().IsShown(kWayBack); }, 25));
    Harness().Back();
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_FALSE(Harness().IsShown(kPanel));
    // The main menu did not hear the key as well: no exit question.
    Harness().Frames(2);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
}

} // namespace
} // namespace zelvoria::testing
