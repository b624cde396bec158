// The level loading panel: the bar follows the pictures and the clock, never completes before the
// minimum time, the dots cycle, and a level that never loads offers the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "platform/assets/ScriptedAssetCatalogue.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "scene/ui/Ui.h"

namespace zelvoria {
namespace {

// Seconds. The clock's share of the bar is the time passed divided by this, so 0.5 s gives 0.25.
constexpr float kMinimumTime = 2.0f;
// Ordered as same picture, then odd picture, board by board: board 0 takes entries 0 and 1, board
// 1 takes entries 2 and 3.
constexpr const char* kPictures[] = {"levels/t/1s.png", "levels/t/1o.png", "levels/t/2s.png", "levels/t/2o.png"};

// Builds a two-board level, a screen reduced to its title label and a fully wired loading panel.
// Time moves in Run alone, and the pictures arrive after the latencies a test sets, so the tests
// control both things the bar depends on.
class PanelLevelLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data manager is used through static functions, so its state would carry over from
        // one test to the next. It is cleared before the fixture's store and clock are set, and
        // again in TearDown.
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(_store, _clock);
        _engine.LoadScene([this] { Build(); });
        _engine.AdvanceFrames(1);
    }
    void TearDown() override { GameDataManager::ResetInMemoryState(); }

    void Build() {
        engine::GameObject* level = engine::GameObject::Create("PuzzleLevel1");
        _level = level->AddComponent<PuzzleLevel>();
        _level->puzzleLevelId = 1;
        _level->assetCatalogue = &_catalogue;
        for (int board = 0; board < 2; ++board) {
            PuzzleLevelData data;
            data.puzzleSameObjectSpriteReference = kPictures[2 * board];
            data.puzzleOddObjectSpriteReference = kPictures[2 * board + 1];
            _level->puzzleLevelDataList.push_back(data);
        }

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* screen = ui::Stretch(canvas, "GameUI");
        screen->SetActive(false);
        _controller = screen->AddComponent<ShortV2GameController>();
        // Starting the level writes its title: that is how the test sees the screen was told.
        _controller->textLevel = ui::LabelBox(screen, "TextLevel", "", 20, {}, {0.5f, 0.9f}, {0, 0}, {200, 40});

        engine::GameObject* root = engine::GameObject::Create("PanelLevelLoading");
        root->AddComponent<engine::Canvas>();
        _panel = root->AddComponent<PanelLevelLoading>();
        _panel->minimumDesiredTime4Loading = kMinimumTime;
        engine::GameObject* panel = ui::Stretch(root, "LevelLoadingPanel");
        ui::Fill(panel, {1, 1, 1, 1}, true);
        // The panel starts hidden, so a test that sees it shown knows that LoadLevel did it.
        panel->SetActive(false);
        _panel->levelLoadingPanel = panel;
        _panel->textLevelLoading = ui::LabelBox(panel, "Text", "", 20, {}, {0.5f, 0.6f}, {0, 0}, {300, 40});
        engine::GameObject* bar = ui::Box(panel, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 20});
        engine::GameObject* fill = ui::Stretch(bar, "Fill");
        auto* slider = bar->AddComponent<engine::Slider>();
        slider->fillRect = fill->transform();
        _panel->progressSlider = slider;
        engine::GameObject* figure = ui::Box(panel, "Figure", {0.5f, 0.5f}, {-200, 30}, {40, 40});
        ui::Fill(figure, {1, 1, 1, 1});
        _panel->imageProgressAnimatedGif = figure->AddComponent<ImageAnimatedGif>();
        _panel->imageProgressAnimatedGifTarget = ui::Box(panel, "Goal", {0.5f, 0.5f}, {200, 30}, {10, 10});
        engine::GameObject* back = ui::Box(panel, "ButtonBackToMainMenu", {0.5f, 0.3f}, {0, 0}, {200, 60});
        // The button starts hidden as well; the time-out test relies on the panel to reveal it.
        back->SetActive(false);
        _panel->_buttonBackToMainMenu = back;
    }

    // Frames of 1/60 s; the catalogue's clock moves with them.
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame. Without it a product just below a whole
        // number, such as 32.999 for 0.55 s, would lose a frame.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The catalogue moves first, so a picture that falls due in this step has posted its
            // completion before the engine runs the frame.
            _catalogue.Advance(1.0 / 60.0);
            _engine.AdvanceFrames(1);
        }
    }
    void SetLatency(double seconds) {
        for (const char* picture : kPictures) {
            _catalogue.SetLatency(picture, seconds);
        }
    }
    // The level list position in the title is written when the controller is started, so this text
    // stands for the panel having handed over.
    [[nodiscard]] bool Told() const { return _controller->textLevel->text == "Level 1/1"; }
    [[nodiscard]] bool PanelShown() const { return _panel->levelLoadingPanel->activeSelf(); }
    [[nodiscard]] float FigureX() const { return _panel->imageProgressAnimatedGif->transform()->position().x; }

    // The store and the clock are declared before the engine and are therefore destroyed after it.
    platform::MemoryPreferencesStore _store;
    platform::ManualClock _clock;
    platform::HeadlessEngine _engine;
    // Completions go through the engine's main thread queue instead of running inside Advance.
    platform::ScriptedAssetCatalogue _catalogue{
        [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); }};
    PuzzleLevel* _level = nullptr;
    ShortV2GameController* _controller = nullptr;
    PanelLevelLoading* _panel = nullptr;
};

TEST_F(PanelLevelLoadingTest, QuickPicturesStillTakeTheMinimumTimeWithTheBarRunningUpLinearly) {
    SetLatency(0.5);
    // The start position is read before LoadLevel, because the figure travels along with the bar
    // from then on.
    const float startX = _panel->imageProgressAnimatedGif->transform()->position().x;
    const float goalX = _panel->imageProgressAnimatedGifTarget->transform()->position().x;
    _panel->LoadLevel(_controller, _level);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(_panel->GetProgress(), 0.0f);

    // 33 frames, three more than the latency of 0.5 s needs, so all four pictures are in while the
    // minimum time is still far off.
    Run(0.55);
    ASSERT_TRUE(_level->IsLevelAssetsLoaded());
    EXPECT_FALSE(Told());
    // The pictures left the bar at a quarter (the clock's share at 0.5 s); from there the clock
    // runs it up in a straight line to full at the minimum time.
    const float v = 0.25f;
    // The limit of 200 frames, about 3.3 s, ends the loop if the level is never told; the check
    // after the loop then fails.
    for (int frame = 0; frame < 200 && !Told(); ++frame) {
        const float t = _panel->GetTimePassedWhileLoading();
        // At t = 1 s this expects 0.25 + 0.75 / 2 = 0.625, and at t = 2 s a full bar.
        EXPECT_NEAR(_panel->GetProgress(), v + t * (1 - v) / kMinimumTime, 1e-4f);
        // The figure covers the same fraction of its way as the bar: at 0.625 it stands five
        // eighths of the way from start to goal.
        EXPECT_NEAR(FigureX(), _panel->GetProgress() * (goalX - startX) + startX, 0.01f);
        EXPECT_TRUE(PanelShown());
        Run(1.0 / 60.0);
        // Told in the frame in which the minimum time is passed, not before.
        EXPECT_EQ(Told(), _panel->GetTimePassedWhileLoading() >= kMinimumTime);
    }
    EXPECT_TRUE(Told());
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(_panel->GetProgress(), 1.0f);
    EXPECT_NEAR(FigureX(), goalX, 0.01f);
}

TEST_F(PanelLevelLoadingTest, SlowPicturesCompleteAsSoonAsTheyAreIn) {
    SetLatency(3.0);
    _panel->LoadLevel(_controller, _level);
    // No picture is in yet, so the smaller share is zero although the clock passed the minimum
    // time long ago.
    Run(2.95);
    EXPECT_FALSE(Told());
    EXPECT_LE(_panel->GetProgress(), 0.01f);
    // Six more frames lead to 3.05 s, just past the latency. The minimum time adds no further wait
    // here.
    Run(0.1);
    EXPECT_TRUE(Told());
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(_panel->GetProgress(), 1.0f);
}

TEST_F(PanelLevelLoadingTest, TheBarFollowsTheSmallerOfPicturesAndClock) {
    _catalogue.SetLatency(kPictures[0], 0.2);
    _catalogue.SetLatency(kPictures[1], 1.8);
    _catalogue.SetLatency(kPictures[2], 2.5);
    _catalogue.SetLatency(kPictures[3], 2.5);
    _panel->LoadLevel(_controller, _level);
    // At 0.25 s the clock alone would give 0.125, which is outside the tolerance. The expected 0.1
    // is the share at the moment the first picture came in, and the bar holds it until the next
    // picture. One frame is worth about 0.008, so the tolerance leaves room for a completion that
    // is seen a frame late.
    Run(0.25);
    // One picture of four at 0.2 s: the clock's share (0.1) is the smaller.
    EXPECT_NEAR(_panel->GetProgress(), 0.1f, 0.01f);
    Run(1.6);
    // Two of four at 1.8 s: the pictures' share (0.5) is the smaller.
    EXPECT_NEAR(_panel->GetProgress(), 0.5f, 1e-4f);
}

TEST_F(PanelLevelLoadingTest, TheDotsCycleUntilTheLoadCompletes) {
    // Three seconds keep the load open during all the samples below, the last of which is taken at
    // 2.5 s.
    SetLatency(3.0);
    _panel->LoadLevel(_controller, _level);
    std::vector<std::string> texts{_panel->textLevelLoading->text};
    // One dot is added every half second, and after three dots the text starts again without any,
    // so the fifth text equals the first.
    for (int step = 0; step < 5; ++step) {
        Run(0.5);
        texts.push_back(_panel->textLevelLoading->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Level Loading ", "Level Loading .", "Level Loading ..",
                                               "Level Loading ...", "Level Loading ", "Level Loading ."}));
    Run(1.0); // completed at 3 s
    ASSERT_TRUE(Told());
    const std::string last = _panel->textLevelLoading->text;
    // Two seconds would be four more dot changes, so an unchanged text shows that the cycle has
    // stopped.
    Run(2.0);
    EXPECT_EQ(_panel->textLevelLoading->text, last);
}

TEST_F(PanelLevelLoadingTest, ALevelThatNeverLoadsOffersTheWayBackAfterTheTimeOut) {
    // One missing picture is enough: the other three arrive after 0.1 s, yet the level never
    // counts as loaded.
    _catalogue.SetFailure(kPictures[3], "missing");
    SetLatency(0.1);
    _panel->LoadLevel(_controller, _level);
    // The checks lie half a second before and half a second after the time-out, so they follow the
    // panel's own setting if it is changed.
    Run(_panel->_loadingTimeOut - 0.5);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(_panel->_buttonBackToMainMenu->activeSelf());
    Run(1.0);
    EXPECT_TRUE(_panel->_buttonBackToMainMenu->activeSelf());
    EXPECT_FALSE(Told());

    _panel->OnBackToMainMenuClicked();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(_panel->IsLoading());
    // Going back must end the load for good: a further second passes without the level being
    // started.
    Run(1.0);
    EXPECT_FALSE(Told());
}

TEST_F(PanelLevelLoadingTest, WithoutTheFigureTheBarStillWorks) {
    // The figure is decoration, so the panel has to complete the load and fill the bar when the
    // reference is null.
    _panel->imageProgressAnimatedGif = nullptr;
    SetLatency(0.5);
    _panel->LoadLevel(_controller, _level);
    Run(2.1);
    EXPECT_TRUE(Told());
    EXPECT_FLOAT_EQ(_panel->GetProgress(), 1.0f);
}

} // namespace
} // namespace zelvoria
