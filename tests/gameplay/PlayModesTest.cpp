// The play modes on the real level screen: an endless run from the modes menu with three lives of
// its own, the record's score and lives untouched, its best kept (also when the game quits in the
// middle); the daily challenge's one counted attempt a day, and its result handed to the share sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "data/PlayModesData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "gameplay/LevelScreenFixture.h"
#include "menus/ModesMenu.h"

namespace zelvoria::testing {
namespace {

// Drives the play modes through the menus and real boards, then checks what the run, the screens
// and the stored data show. OpenModes and StartMode lead from the menu to a running board, and
// Answer finishes one board at a time until the next runs or the modes menu returns. A run's own
// score and lives are read from the controller's GetModeRun while it is in progress, and its
// lasting results from PlayModesData. The endless run is closed at first, so tests that start it
// from the modes menu set the unlocked level beforehand.
constexpr const char* kModes = "Canvas/ModesMenu";

class PlayModesTest : public LevelScreenTest {
protected:
    // GoogleTest's ASSERT macros return from the function they stand in and need it to be void.
    // The helpers that report success to a test return bool instead, for the test to assert.
    void OpenModes() {
        Harness().Manager().SwitchCanvas(GameCanvasType::ModesMenu);
        Harness().Frames(2);
        ASSERT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu);
    }
    // Expects the canvas registered under this type to be a ModesMenu. It can be used before the
    // menu has been opened, as the daily test does to get the date.
    [[nodiscard]] ModesMenu& Modes() {
        return *dynamic_cast<ModesMenu*>(Harness().Manager().GetCanvas(GameCanvasType::ModesMenu));
    }
    // Finds the text on the object or below it, inactive children included. "(none)" keeps a
    // missing object or text apart from one that is merely empty.
    [[nodiscard]] std::string TextOf(const std::string& path) {
        const engine::GameObject* object = Harness().Find(path);
        const auto* text = object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text != nullptr ? text->text : "(none)";
    }
    // Opens the menu anew, taps the mode's button and waits until its first board can be played.
    bool StartMode(const char* button) {
        OpenModes();
        return Harness().Tap(std::string(kModes) + "/" + button) && WaitForRunningBoard();
    }
    // The board in play ends (found or missed), and the next runs or the run is over.
    bool Answer(bool found) {
        // The ID is kept instead of the pointer, so it can still be compared once this board has
        // been destroyed.
        const std::uint64_t board = Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
        if (!(found ? TapOdd() : TapSame())) {
            return false;
        }
        return WaitFor([&] {
            // A run that is over returns to the modes menu, where no further board will come, so
            // either outcome ends the wait.
            return Harness().ActiveType() == GameCanvasType::ModesMenu ||
                   (IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != board);
        });
    }
};

TEST_F(PlayModesTest, BothShapesOfTheMainMenuOpenTheModesMenuAndItsBackKeyReturns) {
    // The tall window uses the normal main menu and the wide one a separate layout under another
    // canvas name, so the button has to be found in both.
    for (const auto& [width, height, group] :
         {std::tuple{540, 960, "Canvas/MainMenu/ButtonIconGroup"},
          std::tuple{1280, 720, "Canvas/MainMenu4LowAspectRatio/ButtonIconGroup"}}) {
        SCOPED_TRACE(group);
        HarnessOptions shape;
        shape.width = width;
        shape.height = height;
        // Restarts the game in the new shape. Objects are looked up after this, since those of the
        // earlier game no longer apply.
        Start(shape);
        const engine::GameObject* levels = Harness().Find(std::string(group) + "/ButtonLevels");
        const engine::GameObject* modes = Harness().Find(std::string(group) + "/ButtonModes");
        const engine::GameObject* scores = Harness().Find(std::string(group) + "/ButtonHighScores");
        ASSERT_TRUE(levels && modes && scores);
        // Positions are computed by the layout, so it is brought up to date before they are
        // compared.
        Harness().Engine().UpdateLayout();
        // Between the levels and the high scores, top to bottom.
        EXPECT_LT(modes->transform()->WorldCenter().y, levels->transform()->WorldCenter().y);
        // The y axis points up, so a larger value means higher on the screen.
        EXPECT_GT(modes->transform()->WorldCenter().y, scores->transform()->WorldCenter().y);
        ASSERT_TRUE(Harness().Tap(std::string(group) + "/ButtonModes"));
        EXPECT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu);
        Harness().Back();
        EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
    }
}

TEST_F(PlayModesTest, TheEndlessRunOpensWhenLevelTenIsDone) {
    OpenModes();
    EXPECT_EQ(TextOf(std::string(kModes) + "/ButtonEndless"), "Endless after level 10");
    EXPECT_EQ(Modes()._endlessFace->color, Modes()._endlessClosedColour) << "greyed while closed";
    ASSERT_TRUE(Harness().Tap(std::string(kModes) + "/ButtonEndless"));
    // Gives a wrongly started run a few frames to show itself before the menu is checked.
    Harness().Frames(5);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu) << "a closed mode starts nothing";
    GameDataManager::SetLastUnlockedLevelIndex(ModesMenu::kEndlessAfterLevel);
    // Leaves the menu and opens it again, so that it builds its buttons from the newly unlocked
    // level.
    Harness().Back();
    OpenModes();
    EXPECT_EQ(TextOf(std::string(kModes) + "/ButtonEndless"), "Endless");
    EXPECT_TRUE(Modes()._endlessButton->interactable);
    EXPECT_EQ(Modes()._endlessFace->color, Modes()._endlessOpenColour);
    // If both colours were the same, the two colour checks above would pass without showing any
    // difference.
    EXPECT_NE(Modes()._endlessOpenColour, Modes()._endlessClosedColour);
}

TEST_F(PlayModesTest, AnEndlessRunHasThreeLivesOfItsOwnAndKeepsItsBestRun) {
    GameDataManager::SetLastUnlockedLevelIndex(ModesMenu::kEndlessAfterLevel);
    // Five lives and 300 points differ from the run's starting 3 and 0, so a mix-up of the two
    // sets of values would show.
    GameDataManager::SetLife(5);
    GameDataManager::SetScore(300);
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    PlayModesData::SetRelaxed(true); // the levels' setting: a run keeps its clock and lives
    ASSERT_TRUE(StartMode("ButtonEndless"));
    EXPECT_FALSE(Level()->IsRelaxedBoard());
    EXPECT_TRUE(Level()->panelTimeBar->activeInHierarchy());
    EXPECT_EQ(Level()->textLife->text, "3");
    EXPECT_EQ(Level()->textScore->text, "0");
    EXPECT_EQ(Level()->textLevel->text, "Endless 1");

    ASSERT_TRUE(Answer(true));
    // Compares the text with the run's own score, as the points depend on how quickly the board
    // was answered.
    const std::int32_t points = Level()->GetModeRun()->Score();
    EXPECT_GT(points, 0);
    EXPECT_EQ(Level()->textScore->text, std::to_string(points));
    ASSERT_TRUE(Answer(false));
    EXPECT_EQ(Level()->textLife->text, "2");
    ASSERT_TRUE(Answer(true));
    // Taken after the last board that is found, since the two misses that follow add no points and
    // the run is gone from the screen at the end.
    const std::int32_t total = Level()->GetModeRun()->Score();
    // And a board left to run out costs a life as a wrong tap does.
    ASSERT_TRUE(WaitFor([&] { return Level()->GetModeRun()->Lives() == 1; }, Level()->GetCurrentMaxTime() + 10));
    // The life goes before the next board is ready, so the last answer has to wait for it.
    ASSERT_TRUE(WaitForRunningBoard());
    ASSERT_TRUE(Answer(false));
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu);
    EXPECT_EQ(TextOf(std::string(kModes) + "/TextOutcome"), "Run over: 2 boards, " + std::to_string(total) + " points");
    // Five boards were played but the tally counts the two that were found: one before the first
    // miss and one after it.
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (EndlessTally{2, total}));
    EXPECT_EQ(TextOf(std::string(kModes) + "/TextEndlessNote"),
              "Best run: 2 boards, " + std::to_string(total) + " points");
    EXPECT_EQ(GameDataManager::GetLife(), 5) << "the levels' lives are the levels'";
    EXPECT_EQ(GameDataManager::GetScore(), 300);
    // The finds in the run also leave the diamonds alone, unlike finds in the levels.
    EXPECT_EQ(GameDataManager::GetDiamond(), diamonds);
}

TEST_F(PlayModesTest, TheScreenAfterTheLastLevelOffersTheEndlessRun) {
    // The last level is marked as unlocked, so the endless run is open when the button is tapped.
    GameDataManager::SetLastUnlockedLevelIndex(LastLevel());
    Harness().Manager().SwitchCanvas(GameCanvasType::AllLevelsCompletedMenu);
    Harness().Frames(2);
    ASSERT_TRUE(Harness().Tap("Canvas/AllLevelsCompletedMenu/ButtonEndless"));
    ASSERT_TRUE(WaitForRunningBoard());
    ASSERT_TRUE(Level()->GetModeRun());
    EXPECT_EQ(Level()->GetModeRun()->Mode(), PlayMode::Endless);
    EXPECT_EQ(Level()->textLevel->text, "Endless 1");
}

TEST_F(PlayModesTest, AnEndlessRunLeftByQuittingEndsWithItsScoreAtTheNextStart) {
    GameDataManager::SetLastUnlockedLevelIndex(ModesMenu::kEndlessAfterLevel);
    ASSERT_TRUE(StartMode("ButtonEndless"));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(Answer(true));
    // Copied before the game stops, because the controller and its run go with it.
    const std::int32_t score = Level()->GetModeRun()->Score();
    // The store is held here so that it outlives the game. The second start gets the same one and
    // finds the unfinished run in it.
    auto store = Harness().SharedStore();
    Stop(); // the window closed in the middle of the run
    Start(HarnessOptions{.store = store});
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (EndlessTally{2, score}));
    // The open run is cleared once it has been entered as the best, so a later start does not find
    // it again.
    EXPECT_FALSE(PlayModesData::GetOpenEndlessRun());
}

// The run ends without a lost life here, and the one board found so far still goes into the best
// run.
TEST_F(PlayModesTest, LeavingAnEndlessRunForTheMainMenuEndsIt) {
    GameDataManager::SetLastUnlockedLevelIndex(ModesMenu::kEndlessAfterLevel);
    ASSERT_TRUE(StartMode("ButtonEndless"));
    ASSERT_TRUE(Answer(true));
    // The controller is kept so that it can be asked after leaving the level screen whether it
    // still holds a run.
    ShortV2GameController* level = Level();
    const std::int32_t score = level->GetModeRun()->Score();
    Harness().Back(); // the pause screen
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    ASSERT_TRUE(Harness().Tap("Canvas/GamePausedMenu/ButtonMainMenu"));
    ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == GameCanvasType::MainMenu; }));
    EXPECT_FALSE(level->GetModeRun());
    EXPECT_EQ(PlayModesData::GetBestEndlessRun(), (EndlessTally{1, score}));
}

TEST_F(PlayModesTest, TheDailyChallengeCountsOneAttemptADayAndSharesItsResult) {
    const CalendarDate today = Modes().DailyDate();
    ASSERT_TRUE(StartMode("ButtonDaily"));
    EXPECT_EQ(Level()->textLevel->text, "Daily 1/12");
    EXPECT_FALSE(Level()->textLife->gameObject()->activeInHierarchy()) << "no lives at stake";
    // The attempt is counted when the challenge starts, before any answer, so breaking off does
    // not give a second counted go.
    EXPECT_TRUE(PlayModesData::IsDailyAttemptCounted(today));
    for (int i = 0; i < kDailyBoardCount; ++i) {
        // Index 3 is the fourth board. The miss costs no life, so the run continues through all
        // the boards and ends at 11 of 12.
        ASSERT_TRUE(Answer(i != 3)) << i; // the fourth board missed
    }
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu);
    const std::optional<DailyRun> result = PlayModesData::GetDailyResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->date, today);
    EXPECT_EQ(result->marks[3], DailyMark::Missed);
    // Together with the check of index 3, this shows that the single miss is stored in its own
    // place and the other boards are not marked as missed.
    EXPECT_EQ(std::count(result->marks.begin(), result->marks.end(), DailyMark::Missed), 1);
    EXPECT_EQ(PlayModesData::GetDailyStreak(), 1);
    EXPECT_EQ(TextOf(std::string(kModes) + "/ButtonDaily"), "Daily Practice");
    EXPECT_EQ(TextOf(std::string(kModes) + "/TextOutcome"), "Daily challenge: " + DailyScore(*result));
    EXPECT_EQ(TextOf(std::string(kModes) + "/TextDailyNote"), "Today " + DailyScore(*result) + " \u00b7 streak 1 day");

    ASSERT_TRUE(Harness().Tap(std::string(kModes) + "/ButtonShareDaily"));
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(Harness().ShareSheet().Requests().empty());
    const platform::ShareContent& shared = Harness().ShareSheet().Requests().back().content;
    EXPECT_EQ(shared.text, DailyResultLine(*result, ""));
    // rfind with position 0 tests whether the text begins with these words. The time that follows
    // depends on the run, so it is left open.
    EXPECT_EQ(shared.text.rfind("Zelvoria daily " + today.ToString() + ": 11/12 in ", 0), 0u) << shared.text;
    EXPECT_EQ(shared.url, Configuration().shareLevelUrl);

    // A second go the same day plays the same boards for practice: it changes neither the result
    // nor the streak.
    ASSERT_TRUE(Harness().Tap(std::string(kModes) + "/ButtonDaily") && WaitForRunningBoard());
    // The menu is already showing after the first run, so the button is tapped directly. The run
    // it starts knows that it does not count.
    EXPECT_FALSE(Level()->GetModeRun()->IsCounted());
    for (int i = 0; i < kDailyBoardCount; ++i) {
        // Missing all the boards makes the practice result as different as possible from the
        // first, so an overwritten result could not go unnoticed.
        ASSERT_TRUE(Answer(false)) << i;
    }
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::ModesMenu);
    EXPECT_EQ(PlayModesData::GetDailyResult()->marks, result->marks);
    EXPECT_EQ(PlayModesData::GetDailyStreak(), 1);
    EXPECT_EQ(TextOf(std::string(kModes) + "/TextOutcome").rfind("Practice, not counted: 0/12 in ", 0), 0u);
}

TEST_F(PlayModesTest, RelaxedModeIsTheSameSettingOnTheModesMenu) {
    OpenModes();
    EXPECT_EQ(TextOf(std::string(kModes) + "/ButtonRelaxed"), "Relaxed Mode Off");
    ASSERT_TRUE(Harness().Tap(std::string(kModes) + "/ButtonRelaxed"));
    EXPECT_TRUE(PlayModesData::IsRelaxed());
    EXPECT_EQ(TextOf(std::string(kModes) + "/ButtonRelaxed"), "Relaxed Mode On");
    // Starts an ordinary level after the change on the menu, to show that the stored setting
    // reaches the levels as well.
    ASSERT_TRUE(Play(0, 1, 3));
    EXPECT_TRUE(Level()->IsRelaxedBoard()) << "the levels play relaxed";
}

} // namespace
} // namespace zelvoria::testing
